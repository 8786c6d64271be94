#include <QApplication>
#include <QTest>

#include "ConsoleFixture.h"

namespace {

class WiperMaps : public ConsoleTest {};

}  // namespace

TEST_F(WiperMaps, OpeningShowsBothWipersOfEveryPotFromTheDevice)
{
    for (int pot = 0; pot < POT_COUNT; ++pot)
        controller.pots[pot] = {static_cast<std::uint8_t>(pot * 10), static_cast<std::uint8_t>(255 - pot)};
    OpenLivePanel();
    OpenConsole();

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(VolatileCell(0)->text(), "1\npot: 0");
    EXPECT_EQ(NonVolatileCell(0)->text(), "1\npot: 255");
    EXPECT_EQ(VolatileCell(24)->text(), "25\npot: 240");
    EXPECT_EQ(NonVolatileCell(24)->text(), "25\npot: 231");
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        EXPECT_TRUE(NonVolatileCell(pot)->isChecked());
        EXPECT_FALSE(NonVolatileCell(pot)->isEnabled());
        EXPECT_FALSE(VolatileCell(pot)->isChecked());
        EXPECT_TRUE(VolatileCell(pot)->isEnabled());
    }
}

TEST_F(WiperMaps, FailedOpeningReadSaysSoOnceAndShows128Everywhere)
{
    for (auto& pot : controller.pots)
        pot = {7, 9};
    OpenLivePanel();
    controller.faults.silent[CMD_READ_POTS] = 1;
    OpenConsole();

    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{"Error reading the pot wiper values. Setting to a default of 128."});
    EXPECT_EQ(prompts.messages[0].caption, "");
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        EXPECT_EQ(CellValue(VolatileCell(pot)), 128);
        EXPECT_EQ(CellValue(NonVolatileCell(pot)), 128);
    }
}

TEST_F(WiperMaps, DemoModeShows128AndASetOf200ReadsBackAMismatch)
{
    OpenConsole();
    for (int pot = 0; pot < POT_COUNT; ++pot)
        EXPECT_EQ(CellValue(VolatileCell(pot)), 128);

    SelectPot(3);
    Type(IDC_POT_VALUE, "200");
    Click(IDC_POT_SET);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"read and write do not match: 128 vs. 200"});
    EXPECT_EQ(VolatileCell(3)->text(), "4\npot: 128");
    EXPECT_EQ(NonVolatileCell(3)->text(), "4\npot: 255");

    prompts.messages.clear();
    Type(IDC_POT_VALUE, "255");
    Click(IDC_POT_BURN);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(controller.commands.empty());
}

TEST_F(WiperMaps, SelectingAPotPutsItsTableValueInTheBoxSelectedAndMakesSetTheDefault)
{
    controller.pots[6].volatileValue = 61;
    OpenLivePanel();
    OpenConsole();
    StartRecording();

    SelectPot(6);
    QLineEdit* box = Edit(IDC_POT_VALUE);
    EXPECT_EQ(box->text(), "61");
    EXPECT_EQ(dialog->focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "61");
    EXPECT_TRUE(Button(IDC_POT_SET)->isDefault());
    EXPECT_TRUE(VolatileCell(6)->isChecked());
    EXPECT_TRUE(Sent().empty());

    SelectPot(2);
    EXPECT_FALSE(VolatileCell(6)->isChecked());
}

TEST_F(WiperMaps, EditingABoxMakesItsButtonTheDefault)
{
    OpenConsole();
    const struct {
        int edit;
        int button;
    } cases[] = {{IDC_PWM_VALUE, IDC_PWM_SET}, {IDC_SET_ALL_VALUE, IDC_SET_ALL}, {IDC_POT_VALUE, IDC_POT_SET}};
    for (const auto& c : cases) {
        Type(c.edit, "12");
        EXPECT_TRUE(Button(c.button)->isDefault()) << c.edit;
        for (const auto& other : cases) {
            if (other.button != c.button) {
                EXPECT_FALSE(Button(other.button)->isDefault()) << c.edit;
            }
        }
    }
}

TEST_F(WiperMaps, EnterInABoxPressesItsButton)
{
    OpenLivePanel();
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::keyClicks(Edit(IDC_SET_ALL_VALUE), "37");
    QTest::keyClick(Edit(IDC_SET_ALL_VALUE), Qt::Key_Return);
    for (const auto& pot : controller.pots)
        EXPECT_EQ(pot.volatileValue, 37);

    QTest::keyClicks(Edit(IDC_PWM_VALUE), "90");
    QTest::keyClick(Edit(IDC_PWM_VALUE), Qt::Key_Enter);
    EXPECT_TRUE(controller.outputOn);
    EXPECT_EQ(controller.outputLevel, 90);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(WiperMaps, EnterPressesTheFocusedPushButtonRatherThanTheDefault)
{
    OpenLivePanel();
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    QTest::keyClicks(Edit(IDC_PWM_VALUE), "200");
    QTest::keyClick(Edit(IDC_PWM_VALUE), Qt::Key_Return);
    ASSERT_TRUE(controller.outputOn);
    Button(IDC_PWM_OFF)->setFocus();
    QTest::keyClick(Button(IDC_PWM_OFF), Qt::Key_Return);
    EXPECT_FALSE(controller.outputOn);
    EXPECT_EQ(controller.commands.back(), std::vector<std::uint8_t>{CMD_OUTPUT_OFF});
    EXPECT_TRUE(Button(IDC_PWM_SET)->isDefault()) << "the default comes back once the focus leaves";
}

TEST_F(WiperMaps, EnterBeforeAnyEditLeavesTheConsoleOpen)
{
    OpenConsole();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::keyClick(Edit(IDC_POT_VALUE), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
}
