/*
 * Drives panel A's direct controls against one emulated controller and checks each action in four
 * places: the bytes the emulator received, the panel's CReror record, the slider with the direct
 * box, and the LED row. The slider runs inverted at value 100 minus percent, so 100 is off and 0
 * is full. Intensities go out as levels 0 to 255, with 40 % as 101 and 100 % as 255. A failed send
 * is reported with a prompt, while the controls still show what was asked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "MainWindowRig.h"
#include "ResourceIds.h"

namespace {

// Counts checked LED buttons. The tests expect 25 with output on and 0 with it off, whatever the
// level.
int TickedLeds(const MainWindowRig& rig)
{
    int ticked = 0;
    for (int id : IDC_LEDS)
        ticked += rig.Control<QAbstractButton>(id)->isChecked() ? 1 : 0;
    return ticked;
}

// One emulated controller, panel A selected.
struct DirectRig : MainWindowRig {
    // Opens the window at once, so each test starts with panel A selected and output off.
    DirectRig() : MainWindowRig(1) { Open(); }
    CReror& A() { return window->Reror(0); }
    QSlider* Slider() { return Control<QSlider>(IDC_SLIDER); }
};

}  // namespace

TEST(DirectSet, SendsTheTypedIntensity)
{
    // Leading zeros are dropped, so "007" becomes 7 %, level 16. Zero, non-numbers and negatives
    // all become 0 %, which sends off instead of a level.
    const struct {
        const char* typed;
        CommandList sent;
        bool on;
        int slider;
        const char* shown;
    } cases[] = {
        {"40", {{0x31, 0x65}}, true, 60, "40"},
        {"100", {{0x31, 0xFF}}, true, 0, "100"},
        {"1", {{0x31, 0x01}}, true, 99, "1"},
        {"007", {{0x31, 0x10}}, true, 93, "7"},
        {"0", {{0x32}}, false, 100, "0"},
        {"abc", {{0x32}}, false, 100, "0"},
        {"-5", {{0x32}}, false, 100, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DirectRig rig;
        rig.Type(IDC_DIRECT, c.typed);
        rig.Click(IDC_DIRECT_SET);

        EXPECT_EQ(rig.Commands(0), c.sent);
        EXPECT_EQ(rig.A().m_outputOn, c.on);
        EXPECT_EQ(rig.bus.Controller(0).outputOn, c.on);
        if (c.on) {
            // The record keeps the level byte that was sent.
            EXPECT_EQ(rig.A().m_outputLevel, c.sent[0][1]);
        }
        EXPECT_EQ(rig.Slider()->value(), c.slider);
        EXPECT_EQ(TickedLeds(rig), c.on ? 25 : 0);
        auto* box = rig.Control<QLineEdit>(IDC_DIRECT);
        EXPECT_EQ(box->text(), c.shown);
        // After Set the box keeps the focus with its whole text selected, ready to be typed over.
        EXPECT_EQ(box->selectedText(), c.shown);
        EXPECT_EQ(rig.window->focusWidget(), box);
        EXPECT_TRUE(rig.prompts.messages.empty());
    }
}

TEST(DirectSet, AboveOneHundredChangesNothing)
{
    DirectRig rig;
    rig.Type(IDC_DIRECT, "40");
    rig.Click(IDC_DIRECT_SET);
    // Cleared so that the checks below see only what the second Set sends.
    rig.bus.Controller(0).commands.clear();

    // Above 100 %, Set sends nothing and keeps the previous state. Unlike the trigger and power-on
    // boxes nothing is clamped, and "150" stays selected.
    rig.Type(IDC_DIRECT, "150");
    rig.Click(IDC_DIRECT_SET);

    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_TRUE(rig.A().m_outputOn);
    EXPECT_EQ(rig.A().m_outputLevel, 101);
    EXPECT_EQ(rig.Slider()->value(), 60);
    EXPECT_EQ(TickedLeds(rig), 25);
    EXPECT_EQ(rig.Control<QLineEdit>(IDC_DIRECT)->selectedText(), "150");
}

TEST(FullAndOff, FullSendsLevel255AndOffSwitchesOff)
{
    DirectRig rig;
    rig.Click(IDC_FULL);
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 0xFF}}));
    EXPECT_TRUE(rig.A().m_outputOn);
    EXPECT_EQ(rig.A().m_outputLevel, 255);
    EXPECT_EQ(rig.Slider()->value(), 0);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");
    EXPECT_EQ(TickedLeds(rig), 25);

    // Off sends 0x32, but the record keeps the last level of 255.
    rig.Click(IDC_OFF);
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 0xFF}, {0x32}}));
    EXPECT_FALSE(rig.A().m_outputOn);
    EXPECT_EQ(rig.A().m_outputLevel, 255);
    EXPECT_EQ(rig.Slider()->value(), 100);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
    EXPECT_EQ(TickedLeds(rig), 0);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST(FullAndOff, FullReportsAFailedSendYetShowsFullIntensity)
{
    // Covers two failures: the controller gone from the bus, or present but never answering.
    for (const bool vanished : {false, true}) {
        SCOPED_TRACE(vanished ? "vanished" : "silent");
        DirectRig rig;
        if (vanished)
            rig.bus.Vanish(0);
        else
            rig.bus.Controller(0).faults.silentToAll = true;

        rig.Click(IDC_FULL);

        ASSERT_EQ(rig.prompts.messages.size(), 1u);
        const Message& box = rig.prompts.messages[0];
        EXPECT_EQ(box.text, "USB Send Failed.");
        EXPECT_EQ(box.caption, "");
        EXPECT_EQ(box.icon, MessageIcon::None);
        EXPECT_EQ(box.owner, static_cast<const QWidget*>(rig.window.get()));
        EXPECT_TRUE(rig.A().m_outputOn);
        EXPECT_EQ(rig.Slider()->value(), 0);
        EXPECT_EQ(rig.Text(IDC_DIRECT), "100");
        EXPECT_EQ(TickedLeds(rig), 25);

        // Every direct command that fails says so, and the controls still
        // show what was asked.
        rig.Click(IDC_OFF);
        rig.Type(IDC_DIRECT, "40");
        rig.Click(IDC_DIRECT_SET);
        EXPECT_EQ(rig.prompts.Texts(),
                  (std::vector<std::string>{"USB Send Failed.", "USB Send Failed.", "USB Send Failed."}));
        EXPECT_EQ(rig.Slider()->value(), 60);
    }
}

TEST(Trigger, TickingSendsNothingClearingLeavesTriggerMode)
{
    DirectRig rig;
    // Ticking Trigger sends nothing; it only switches the panel into trigger mode and disables the
    // direct controls.
    rig.Click(IDC_TRIGGER);
    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_TRUE(rig.Control(IDC_TRIGGER_INTENSITY)->isEnabled());
    EXPECT_TRUE(rig.Control(IDC_ARM_TRIGGER)->isEnabled());
    for (int id : {IDC_FULL, IDC_OFF, IDC_DIRECT, IDC_DIRECT_SET, IDC_SLIDER})
        EXPECT_FALSE(rig.Control(id)->isEnabled()) << id;

    rig.Type(IDC_TRIGGER_INTENSITY, "75");
    rig.Click(IDC_ARM_TRIGGER);
    // 75 % arms the trigger at level 191 (0xBF), both in the record and on the controller.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x35, 0xBF}}));
    EXPECT_EQ(rig.A().m_config.triggerArmed, 1);
    EXPECT_EQ(rig.A().m_config.triggerLevel, 191);
    EXPECT_EQ(rig.bus.Controller(0).config.triggerArmed, 1);

    rig.Click(IDC_TRIGGER);
    // Unticking sends 0x36 and clears triggerArmed, but the stored level stays 191.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x35, 0xBF}, {0x36}}));
    EXPECT_EQ(rig.A().m_config.triggerArmed, 0);
    EXPECT_EQ(rig.A().m_config.triggerLevel, 191);
    EXPECT_FALSE(rig.Control(IDC_TRIGGER_INTENSITY)->isEnabled());
    EXPECT_FALSE(rig.Control(IDC_ARM_TRIGGER)->isEnabled());
    for (int id : {IDC_FULL, IDC_OFF, IDC_DIRECT, IDC_DIRECT_SET, IDC_SLIDER})
        EXPECT_TRUE(rig.Control(id)->isEnabled()) << id;
}

TEST(PowerOn, SetSendsTheLevelAndClearingSwitchesItOff)
{
    DirectRig rig;
    rig.Click(IDC_POWER_ON);
    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_TRUE(rig.Control(IDC_POWER_ON_INTENSITY)->isEnabled());
    EXPECT_TRUE(rig.Control(IDC_POWER_ON_SET)->isEnabled());

    rig.Type(IDC_POWER_ON_INTENSITY, "25");
    rig.Click(IDC_POWER_ON_SET);
    // 25 % sets power-on at level 63 (0x3F). Unticking sends 0x61, clears powerOnEnabled and keeps
    // 63.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x39, 0x3F}}));
    EXPECT_EQ(rig.A().m_config.powerOnEnabled, 1);
    EXPECT_EQ(rig.A().m_config.powerOnLevel, 63);

    rig.Click(IDC_POWER_ON);
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x39, 0x3F}, {0x61}}));
    EXPECT_EQ(rig.A().m_config.powerOnEnabled, 0);
    EXPECT_EQ(rig.A().m_config.powerOnLevel, 63);
    EXPECT_FALSE(rig.Control(IDC_POWER_ON_INTENSITY)->isEnabled());
    EXPECT_FALSE(rig.Control(IDC_POWER_ON_SET)->isEnabled());
}

TEST(TriggerAndPowerOn, EntriesOutsideThePercentRangeAreClamped)
{
    const struct {
        int checkId, boxId, buttonId;
        std::uint8_t opcode;
    } controls[] = {{IDC_TRIGGER, IDC_TRIGGER_INTENSITY, IDC_ARM_TRIGGER, 0x35},
                    {IDC_POWER_ON, IDC_POWER_ON_INTENSITY, IDC_POWER_ON_SET, 0x39}};
    const struct {
        const char* typed;
        const char* shown;
        std::uint8_t level;
    } entries[] = {{"150", "100", 255}, {"-5", "0", 0}, {"101", "100", 255}, {"x", "0", 0}};
    for (const auto& control : controls) {
        for (const auto& entry : entries) {
            SCOPED_TRACE(std::to_string(control.buttonId) + " " + entry.typed);
            DirectRig rig;
            rig.Click(control.checkId);
            rig.Type(control.boxId, entry.typed);
            rig.Click(control.buttonId);
            EXPECT_EQ(rig.Commands(0), (CommandList{{control.opcode, entry.level}}));
            EXPECT_EQ(rig.Text(control.boxId), entry.shown);
        }
    }
}

TEST(Slider, KeyAndPageStepsSendTheNewPosition)
{
    DirectRig rig;
    QSlider* slider = rig.Slider();
    // The slider starts at 100, with output off.
    ASSERT_EQ(slider->value(), 100);

    QTest::keyClick(slider, Qt::Key_Up);
    // One line step up: 99 is 1 %, level 1.
    EXPECT_EQ(slider->value(), 99);
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 0x01}}));
    EXPECT_EQ(rig.Text(IDC_DIRECT), "1");
    EXPECT_EQ(TickedLeds(rig), 25);

    QTest::keyClick(slider, Qt::Key_PageUp);
    // A page step is 20 here, so 79 is 21 %, level 52.
    EXPECT_EQ(slider->value(), 79);
    EXPECT_EQ(rig.Commands(0).back(), (Bytes{0x31, 52}));
    EXPECT_EQ(rig.Text(IDC_DIRECT), "21");

    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(rig.Commands(0).back(), (Bytes{0x31, 0xFF}));
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");

    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(rig.Commands(0).back(), (Bytes{0x32}));
    // Each keypress sent exactly one command.
    EXPECT_EQ(rig.Commands(0).size(), 4u);
    EXPECT_FALSE(rig.A().m_outputOn);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
    EXPECT_EQ(TickedLeds(rig), 0);
}

TEST(Slider, DraggingTheThumbWithTheMouseToTheTopEndsAtFullLevel)
{
    DirectRig rig;
    QSlider* slider = rig.Slider();
    // QSlider's initStyleOption is protected, so the option is filled by hand. For a vertical
    // slider Qt sets upsideDown to the opposite of invertedAppearance, and this is mirrored here
    // so the thumb rectangle matches what is drawn.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = slider->value();
    option.upsideDown = !slider->invertedAppearance();
    const QPoint thumb =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    // Value 100, which is off, is drawn at the bottom.
    ASSERT_GT(thumb.y(), slider->height() / 2) << "the thumb starts at the bottom";

    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    // Moves up 10 pixels at a time to the top, so the drag passes through many positions.
    for (int y = thumb.y() - 10; y > 0; y -= 10)
        QTest::mouseMove(slider, QPoint(thumb.x(), y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(thumb.x(), 0));

    const CommandList& sent = rig.Commands(0);
    ASSERT_GE(sent.size(), 10u);
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i][0], 0x31) << i;
    // The last command is left out because the release repeats the one before it instead of
    // rising.
    for (std::size_t i = 1; i + 1 < sent.size(); ++i)
        EXPECT_GT(sent[i][1], sent[i - 1][1]) << i;
    EXPECT_EQ(sent[sent.size() - 2], (Bytes{0x31, 0xFF}));
    EXPECT_EQ(sent.back(), (Bytes{0x31, 0xFF})) << "the end of the drag sends the final place again";
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");
}

TEST(Slider, DraggingFromTheBottomToTheTopSendsRisingLevels)
{
    DirectRig rig;
    QSlider* slider = rig.Slider();
    // Holding the slider down makes setSliderPosition act as a drag. Each of the 100 positions
    // from 99 to 0 sends one rising level, and the release sends the final one again.
    slider->setSliderDown(true);
    for (int position = 99; position >= 0; --position)
        slider->setSliderPosition(position);
    slider->setSliderDown(false);

    const CommandList& sent = rig.Commands(0);
    ASSERT_EQ(sent.size(), 101u) << "one per step, and the end of the drag again";
    for (std::size_t i = 1; i < 100; ++i)
        EXPECT_GT(sent[i][1], sent[i - 1][1]) << i;
    EXPECT_EQ(sent[99], (Bytes{0x31, 0xFF}));
    EXPECT_EQ(sent[100], (Bytes{0x31, 0xFF}));
    EXPECT_EQ(rig.A().m_outputLevel, 255);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");
}

TEST(Slider, MovedByTheProgramItSendsNothing)
{
    DirectRig rig;
    rig.Type(IDC_DIRECT, "40");
    rig.Click(IDC_DIRECT_SET);
    rig.Click(IDC_FULL);
    rig.Click(IDC_OFF);
    // Set, Full and Off move the slider themselves, yet only their own three commands reach the
    // controller and none comes from the slider.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 0x65}, {0x31, 0xFF}, {0x32}}));
}

TEST(DirectControls, DemoModeCommandsChangeOnlyTheRecord)
{
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();
    // In demo mode the command changes only panel D's record, setting it on at level 127 for 50 %.
    // It leaves A's record alone and shows one prompt.
    rig.Click(IDC_REROR_D);
    rig.Type(IDC_DIRECT, "50");
    rig.Click(IDC_DIRECT_SET);

    EXPECT_TRUE(window.Reror(3).m_outputOn);
    EXPECT_EQ(window.Reror(3).m_outputLevel, 127);
    EXPECT_FALSE(window.Reror(0).m_outputOn);
    EXPECT_EQ(rig.prompts.messages.size(), 1u);
}
