/*
 * Tests the console's configuration boxes against the controller emulator. Opening shows the
 * panel's stored record. Send checks all six boxes before writing anything to the record or the
 * controller. Refresh reads the controller's block back into the boxes. OpenLive seeds the
 * emulated controller before the panel opens, then opens the panel and the console and starts
 * recording, so Opcodes and prompts cover only what a test does afterwards. Refusals are checked
 * to leave the record, the controller and the refused box text as they were.
 */
#include <cmath>
#include <limits>

#include "ConfigImage.h"
#include "ConsoleFixture.h"

namespace {

using Texts = std::vector<std::string>;

class ConfigEditor : public ConsoleTest {
protected:
    // Returns the six box texts in one fixed order, the order of the vectors the tests compare
    // against.
    std::vector<QString> Boxes() const
    {
        std::vector<QString> texts;
        for (int id : {IDC_MAX_PWM, IDC_MAX_TEMP, IDC_COEFF_A, IDC_COEFF_B, IDC_COEFF_C, IDC_REROR_SERIAL})
            texts.push_back(Edit(id)->text());
        return texts;
    }
    // The values go into the controller before the panel opens, because the panel's record is
    // filled at that point and the console shows the record.
    void OpenLive()
    {
        controller.config.maxPwm = 200;
        controller.config.maxTemp = 70;
        controller.config.coeffA = 0.0123f;
        controller.config.coeffB = -2.25f;
        controller.config.coeffC = 31.0f;
        // The trigger level has no box. It is set here so that Send can be checked to keep it.
        controller.config.triggerLevel = 99;
        OpenLivePanel();
        OpenConsole();
        StartRecording();
    }
};

// Takes all eight bytes, zeros included, so a trailing zero byte is part of the comparison.
std::string SerialOf(const RerorConfig& config)
{
    return {config.rerorSerial.data(), config.rerorSerial.size()};
}

}  // namespace

TEST_F(ConfigEditor, OpeningShowsTheRecordWithoutReadingTheDevice)
{
    OpenLive();
    // Coefficients are shown with one decimal: 0.0123 becomes "0.0" and -2.25 becomes "-2.2".
    EXPECT_EQ(Boxes(), (std::vector<QString>{"200", "70", "0.0", "-2.2", "31.0", "2000001"}));
    controller.config.maxPwm = 1;
    // Reopening after the controller changed still shows 200, and only the pot read was sent, so
    // the boxes come from the record and not the device.
    OpenConsole();
    EXPECT_EQ(Edit(IDC_MAX_PWM)->text(), "200");
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{CMD_READ_POTS});
}

TEST_F(ConfigEditor, SendWritesTheBoxesIntoTheRecordAndTheController)
{
    OpenLive();
    Type(IDC_MAX_PWM, "0");
    Type(IDC_MAX_TEMP, "255");
    // Each box probes one case. 0 and 255 are the byte bounds, an exponent is accepted, text that
    // is no number becomes 0.0, and the serial keeps its first seven characters.
    Type(IDC_COEFF_B, "1e-3");
    Type(IDC_COEFF_C, "letters");
    Type(IDC_REROR_SERIAL, "ABCDEFGHIJ");
    Click(IDC_CONFIG_SEND);

    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{CMD_WRITE_CONFIG});
    // The fake clock does not advance during this send, so the burn time is 0 ms.
    EXPECT_EQ(prompts.Texts(), Texts{"Configuration burned into Reror in 0 ms."});
    EXPECT_EQ(prompts.messages[0].caption, "");
    const RerorConfig& sent = controller.config;
    EXPECT_EQ(sent.maxPwm, 0);
    EXPECT_EQ(sent.maxTemp, 255);
    // The block is packed: its floats are compared by value.
    EXPECT_EQ(static_cast<float>(sent.coeffA), 0.0f);  // shown as 0.0, so 0.0123 is lost
    EXPECT_EQ(static_cast<float>(sent.coeffB), 0.001f);
    EXPECT_EQ(static_cast<float>(sent.coeffC), 0.0f);
    // Seven characters followed by a zero eighth byte.
    EXPECT_EQ(SerialOf(sent), std::string("ABCDEFG\0", 8));
    EXPECT_EQ(sent.triggerLevel, 99);
    EXPECT_EQ(ConfigImage(sent), ConfigImage(panel.m_config));
}

TEST_F(ConfigEditor, ByteFieldsOutside0To255AreRefusedAndNothingChanges)
{
    const struct {
        const char* maxPwm;
        const char* maxTemp;
    } cases[] = {{"256", "70"}, {"-1", "70"}, {"200", "300"}, {"200", "-1"}};
    OpenLive();
    const RerorConfig before = panel.m_config;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.maxPwm) + " " + c.maxTemp);
        // In each case only one byte box is out of range. The other boxes are edited too, so any
        // partial apply would show up in the record.
        Type(IDC_MAX_PWM, c.maxPwm);
        Type(IDC_MAX_TEMP, c.maxTemp);
        Type(IDC_COEFF_A, "9.5");
        Type(IDC_REROR_SERIAL, "CHANGED");
        // StartRecording also clears the prompts, so each case must raise exactly its own box.
        StartRecording();
        Click(IDC_CONFIG_SEND);
        EXPECT_TRUE(Opcodes().empty());
        EXPECT_EQ(prompts.Texts(), Texts{"Enter a value from 0 to 255."});
        // The console's own caption, as the out-of-range byte box has.
        EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror Calibration");
        EXPECT_EQ(ConfigImage(before), ConfigImage(panel.m_config));
        EXPECT_EQ(controller.config.maxPwm, 200);
    }
}

TEST_F(ConfigEditor, CoefficientsThatAreNoFiniteDecimalAreRefusedAndNothingIsSent)
{
    const struct {
        int box;
        const char* text;
    } cases[] = {{IDC_COEFF_A, "inf"}, {IDC_COEFF_B, "nan"}, {IDC_COEFF_C, "1e39"}, {IDC_COEFF_A, "0x1p3"},
                 {IDC_COEFF_C, "-1e999"}};
    OpenLive();
    const RerorConfig before = panel.m_config;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The coefficient boxes are reset to a valid value so that only the case's own box is bad.
        for (int box : {IDC_COEFF_A, IDC_COEFF_B, IDC_COEFF_C})
            Type(box, "1.5");
        Type(IDC_MAX_PWM, "10");
        Type(c.box, c.text);
        StartRecording();
        Click(IDC_CONFIG_SEND);
        EXPECT_TRUE(Opcodes().empty());
        EXPECT_EQ(prompts.Texts(), Texts{"Enter a decimal number such as 1.25."});
        // The console's own caption, as the out-of-range byte box has.
        EXPECT_EQ(prompts.messages[0].caption, "Orvex Reror Calibration");
        EXPECT_EQ(ConfigImage(before), ConfigImage(panel.m_config));
        EXPECT_EQ(static_cast<float>(controller.config.coeffA), 0.0123f);
        // The refused text stays in its box.
        EXPECT_EQ(Edit(c.box)->text(), c.text);
    }
}

TEST_F(ConfigEditor, InfinityHeldByTheControllerIsNotBurnedBackAsZero)
{
    OpenLive();
    // The controller holds infinity. Refresh shows it as "inf", and Send refuses it instead of
    // writing it back as zero.
    controller.config.coeffB = std::numeric_limits<float>::infinity();
    Click(IDC_CONFIG_REFRESH);
    ASSERT_EQ(Edit(IDC_COEFF_B)->text(), "inf");
    StartRecording();
    Click(IDC_CONFIG_SEND);
    EXPECT_TRUE(Opcodes().empty());
    EXPECT_EQ(prompts.Texts(), Texts{"Enter a decimal number such as 1.25."});
    Type(IDC_COEFF_B, "1.25");
    StartRecording();
    Click(IDC_CONFIG_SEND);
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{CMD_WRITE_CONFIG});
    EXPECT_EQ(static_cast<float>(controller.config.coeffB), 1.25f);
}

TEST_F(ConfigEditor, SendTimeIsTheWriteAlone)
{
    OpenLive();
    // A 30 ms reply delay is reported as exactly 30 ms, so only the write itself is timed.
    controller.faults.replyDelayMs = 30;
    Click(IDC_CONFIG_SEND);
    EXPECT_EQ(prompts.Texts(), Texts{"Configuration burned into Reror in 30 ms."});
}

TEST_F(ConfigEditor, FailedSendKeepsTheBoxValuesInTheRecord)
{
    OpenLive();
    // The write never gets a reply. The record keeps the typed 88, while the controller keeps 70.
    controller.faults.silent[CMD_WRITE_CONFIG] = SILENT_ALWAYS;
    Type(IDC_MAX_TEMP, "88");
    Click(IDC_CONFIG_SEND);
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{CMD_WRITE_CONFIG});
    EXPECT_EQ(prompts.Texts(), Texts{"Error setting the configuration."});
    EXPECT_EQ(panel.m_config.maxTemp, 88);
    EXPECT_EQ(controller.config.maxTemp, 70);
}

TEST_F(ConfigEditor, RefreshReplacesEditsWithTheControllerBlock)
{
    OpenLive();
    Type(IDC_MAX_PWM, "5");
    // Refresh discards the typed 5. It also copies fields that have no box, such as the power-on
    // level, into the record.
    controller.config.maxTemp = 71;
    controller.config.powerOnLevel = 42;
    Click(IDC_CONFIG_REFRESH);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Boxes(), (std::vector<QString>{"200", "71", "0.0", "-2.2", "31.0", "2000001"}));
    EXPECT_EQ(panel.m_config.powerOnLevel, 42);
}

TEST_F(ConfigEditor, FailedRefreshSaysSoAndLeavesTheBoxes)
{
    OpenLive();
    Type(IDC_MAX_PWM, "5");
    // One unanswered read is enough to fail: Refresh sends the read once and reports the failure
    // with the configuration error text.
    controller.faults.silent[CMD_READ_CONFIG] = 1;
    Click(IDC_CONFIG_REFRESH);
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{CMD_READ_CONFIG});
    EXPECT_EQ(prompts.Texts(), Texts{"Error setting the configuration."});
    EXPECT_EQ(Edit(IDC_MAX_PWM)->text(), "5");
}

TEST_F(ConfigEditor, DemoModeSendThenRefreshShowsTheSevenCharacterSerial)
{
    RerorConfig demo;
    demo.maxPwm = 255;
    demo.coeffB = 1.0f;
    std::memcpy(demo.rerorSerial.data(), "1000101", 7);
    // No panel is opened, so the console works on a Demo Mode panel whose record alone receives
    // the send. Refresh then shows the seven characters that were kept.
    panel.m_config = demo;
    OpenConsole();
    Type(IDC_REROR_SERIAL, "0123456789");
    Click(IDC_CONFIG_SEND);
    Type(IDC_REROR_SERIAL, "edited");
    Click(IDC_CONFIG_REFRESH);
    EXPECT_EQ(Edit(IDC_REROR_SERIAL)->text(), "0123456");
    EXPECT_EQ(prompts.Texts(), Texts{"Configuration burned into Reror in 0 ms."});
}
