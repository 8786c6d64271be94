/*
 * Tests the main window's first state and how choosing a panel redraws it. In Demo Mode the window
 * shows one exclamation message and four demo panels with fixed serials and settings, with panel A
 * chosen. With emulated controllers, only as many panels are offered as are attached. Raw levels
 * read from each controller appear as percentages, and the direct, trigger and LED controls follow
 * the chosen panel. The last tests pin the hidden LED grid, the six step list columns, the control
 * identifiers and a few geometries.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeView>

#include "MainWindowRig.h"
#include "ResourceIds.h"

namespace {

// The direct controls are enabled exactly when the trigger controls are not, depending on whether
// the chosen panel's trigger is armed.
constexpr int DIRECT_IDS[] = {IDC_FULL, IDC_OFF, IDC_DIRECT, IDC_DIRECT_SET, IDC_SLIDER};
constexpr int TRIGGER_IDS[] = {IDC_TRIGGER_INTENSITY, IDC_ARM_TRIGGER};

// Counts checked LED boxes: 25 means the whole grid is lit, 0 means it is dark.
int TickedLeds(const MainWindowRig& rig)
{
    int ticked = 0;
    for (int id : IDC_LEDS)
        ticked += rig.Control<QAbstractButton>(id)->isChecked() ? 1 : 0;
    return ticked;
}

// The count is passed separately because the arrays arrive as plain pointers.
void ExpectEnabled(const MainWindowRig& rig, const int* ids, std::size_t count, bool enabled)
{
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(rig.Control(ids[i])->isEnabled(), enabled) << "control " << ids[i];
}

}  // namespace

TEST(MainWindowDemoMode, ShowsTheDemoMessageOnceThenPanelA)
{
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();

    // Opening with no controller shows exactly one message, the Demo Mode notice.
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    const Message& demo = rig.prompts.messages[0];
    EXPECT_EQ(demo.text, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
    EXPECT_EQ(demo.caption, "Orvex Reror");
    EXPECT_EQ(demo.icon, MessageIcon::Exclamation);
    EXPECT_EQ(demo.owner, static_cast<const QWidget*>(&window));

    EXPECT_EQ(window.windowTitle(), "Orvex Reror version 1.4 by Kolvane");
    const char* serials[] = {"1234567", "7654321", "2468024", "1357901"};
    for (int i = 0; i < 4; ++i) {
        auto* selector = rig.Control<QPushButton>(IDC_REROR_SELECTORS[i]);
        EXPECT_EQ(selector->text(), serials[i]);
        EXPECT_TRUE(selector->isEnabled());
        EXPECT_TRUE(rig.Control(IDC_STEP_PERCENTS[i])->isEnabled());
    }
    EXPECT_TRUE(rig.Control<QPushButton>(IDC_REROR_A)->isChecked());
    // SelectedReror is zero-based: 0 is panel A.
    EXPECT_EQ(window.SelectedReror(), 0);

    EXPECT_EQ(rig.Text(IDC_MODEL), "Reror One");
    EXPECT_EQ(rig.Text(IDC_SERIAL), "1234567");
    EXPECT_EQ(rig.Text(IDC_TRIGGER_INTENSITY), "75");
    EXPECT_FALSE(rig.Control<QCheckBox>(IDC_TRIGGER)->isChecked());
    EXPECT_EQ(rig.Text(IDC_POWER_ON_INTENSITY), "25");
    EXPECT_TRUE(rig.Control<QCheckBox>(IDC_POWER_ON)->isChecked());
    EXPECT_TRUE(rig.Control(IDC_POWER_ON_INTENSITY)->isEnabled());
    EXPECT_TRUE(rig.Control(IDC_POWER_ON_SET)->isEnabled());
    // The slider runs opposite to the output: 100 at output 0, and 0 at output 100, as the
    // full-level test shows.
    EXPECT_EQ(rig.Control<QSlider>(IDC_SLIDER)->value(), 100);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
    EXPECT_EQ(TickedLeds(rig), 0);
    ExpectEnabled(rig, DIRECT_IDS, std::size(DIRECT_IDS), true);
    // With the trigger unchecked, its level box and Arm button are disabled.
    ExpectEnabled(rig, TRIGGER_IDS, std::size(TRIGGER_IDS), false);
}

TEST(MainWindowDemoMode, SelectingPanelBShowsItsDemoSettingsAndSendsNothing)
{
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();

    rig.Click(IDC_REROR_B);

    EXPECT_EQ(window.SelectedReror(), 1);
    EXPECT_FALSE(rig.Control<QPushButton>(IDC_REROR_A)->isChecked());
    EXPECT_EQ(rig.Text(IDC_MODEL), "Reror Two");
    EXPECT_EQ(rig.Text(IDC_SERIAL), "7654321");
    EXPECT_EQ(rig.Text(IDC_TRIGGER_INTENSITY), "100");
    EXPECT_EQ(rig.Text(IDC_POWER_ON_INTENSITY), "50");
    EXPECT_FALSE(rig.Control<QCheckBox>(IDC_POWER_ON)->isChecked());
    // An unchecked power-on box disables its level box and Set button.
    EXPECT_FALSE(rig.Control(IDC_POWER_ON_INTENSITY)->isEnabled());
    EXPECT_FALSE(rig.Control(IDC_POWER_ON_SET)->isEnabled());
    // Still only the notice from Open: a demo panel shows its settings without any message.
    EXPECT_EQ(rig.prompts.messages.size(), 1u);
}

TEST(MainWindowPanels, PanelsBeyondTheCountAreNotOffered)
{
    // For 1 to 4 attached controllers, panel i is offered with serial 500000(i+1) only when i <
    // attached; the rest are blank and disabled.
    for (int attached = 1; attached <= 4; ++attached) {
        SCOPED_TRACE(attached);
        MainWindowRig rig(attached);
        rig.Open();

        EXPECT_TRUE(rig.prompts.messages.empty());
        for (int i = 0; i < 4; ++i) {
            auto* selector = rig.Control<QPushButton>(IDC_REROR_SELECTORS[i]);
            const bool offered = i < attached;
            EXPECT_EQ(selector->isEnabled(), offered) << "panel " << i;
            EXPECT_EQ(rig.Control(IDC_STEP_PERCENTS[i])->isEnabled(), offered) << "panel " << i;
            EXPECT_EQ(selector->text(), offered ? QString("500000%1").arg(i + 1) : QString()) << "panel " << i;
        }
        EXPECT_TRUE(rig.Control<QPushButton>(IDC_REROR_A)->isChecked());
        EXPECT_EQ(rig.Text(IDC_MODEL), "Reror Unit 1");
        EXPECT_EQ(rig.Text(IDC_SERIAL), "5000001");
    }
}

TEST(MainWindowPanels, ShowsTheLevelsReadFromTheController)
{
    MainWindowRig rig(2);
    ControllerModel& b = rig.bus.Controller(1);
    // Raw bytes show as rounded percentages of 255: 101 gives 39.6, shown as 40, and 254 gives
    // 99.6, shown as 100.
    b.config.triggerLevel = 101;
    b.config.powerOnEnabled = 1;
    b.config.powerOnLevel = 254;
    rig.Open();

    rig.Click(IDC_REROR_B);

    EXPECT_EQ(rig.Text(IDC_TRIGGER_INTENSITY), "40");
    EXPECT_EQ(rig.Text(IDC_POWER_ON_INTENSITY), "100");
    EXPECT_TRUE(rig.Control<QCheckBox>(IDC_POWER_ON)->isChecked());
    // Choosing a panel only reads; neither controller has been sent a command.
    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_TRUE(rig.Commands(1).empty());
}

TEST(MainWindowPanels, SelectingAPanelWithItsOutputOnAtFullLevel)
{
    MainWindowRig rig(4);
    rig.Open();
    rig.Click(IDC_REROR_C);
    // Full on panel C sends one output-on command at 0xFF; going back to A shows A's own dark
    // state.
    rig.Click(IDC_FULL);
    rig.Click(IDC_REROR_A);

    EXPECT_EQ(rig.Control<QSlider>(IDC_SLIDER)->value(), 100);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
    EXPECT_EQ(TickedLeds(rig), 0);

    // Returning to C shows its full output again from stored state, without sending a second
    // command.
    rig.Click(IDC_REROR_C);
    EXPECT_EQ(rig.Control<QSlider>(IDC_SLIDER)->value(), 0);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");
    EXPECT_EQ(TickedLeds(rig), 25);

    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_EQ(rig.Commands(2), (CommandList{{0x31, 0xFF}}));
}

TEST(MainWindowPanels, APanelWithItsTriggerArmedOffersOnlyTheTriggerControls)
{
    MainWindowRig rig(2);
    rig.bus.Controller(1).config.triggerArmed = 1;
    // 191 of 255 is 74.9, shown as 75.
    rig.bus.Controller(1).config.triggerLevel = 191;
    rig.Open();

    rig.Click(IDC_REROR_B);
    EXPECT_TRUE(rig.Control<QCheckBox>(IDC_TRIGGER)->isChecked());
    EXPECT_EQ(rig.Text(IDC_TRIGGER_INTENSITY), "75");
    // An armed panel disables the direct controls and enables the trigger ones; choosing A
    // reverses both.
    ExpectEnabled(rig, DIRECT_IDS, std::size(DIRECT_IDS), false);
    ExpectEnabled(rig, TRIGGER_IDS, std::size(TRIGGER_IDS), true);

    rig.Click(IDC_REROR_A);
    EXPECT_FALSE(rig.Control<QCheckBox>(IDC_TRIGGER)->isChecked());
    ExpectEnabled(rig, DIRECT_IDS, std::size(DIRECT_IDS), true);
    ExpectEnabled(rig, TRIGGER_IDS, std::size(TRIGGER_IDS), false);
}

TEST(MainWindowControls, LedGridIsHiddenDisabledAndFollowsTheOutput)
{
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();
    for (int id : IDC_LEDS) {
        auto* led = rig.Control<QAbstractButton>(id);
        ASSERT_NE(led, nullptr) << id;
        // The LEDs are hidden and disabled, yet SetLedIndicators still checks or clears all 25 of
        // them.
        EXPECT_FALSE(led->isVisible()) << id;
        EXPECT_FALSE(led->isEnabled()) << id;
    }
    window.SetLedIndicators(true);
    EXPECT_EQ(TickedLeds(rig), 25);
    window.SetLedIndicators(false);
    EXPECT_EQ(TickedLeds(rig), 0);
}

TEST(MainWindowControls, StepListHasItsSixColumns)
{
    MainWindowRig rig(0);
    rig.Open();
    auto* list = rig.Control<QTreeView>(IDC_STEP_LIST);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->model(), nullptr);

    const struct {
        const char* heading;
        Qt::Alignment alignment;
        int width;
    } columns[] = {{"Duration", Qt::AlignLeft, 65}, {"A", Qt::AlignHCenter, 30}, {"B", Qt::AlignHCenter, 30},
                   {"C", Qt::AlignHCenter, 30},     {"D", Qt::AlignHCenter, 30}, {"Pause", Qt::AlignHCenter, 42}};
    ASSERT_EQ(list->model()->columnCount(), 6);
    // The list starts empty.
    EXPECT_EQ(list->model()->rowCount(), 0);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString(), columns[c].heading);
        // The alignment comes from TextAlignmentRole, and only its horizontal bit is checked, so
        // vertical flags may be set as well.
        const auto alignment = Qt::Alignment(list->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_TRUE(alignment & columns[c].alignment) << c;
        // The least width; the last column also takes what is left of the list.
        EXPECT_GE(list->header()->sectionSize(c), columns[c].width) << c;
    }
}

TEST(MainWindowControls, EveryControlOfTheWindowCarriesItsIdentifierAndName)
{
    MainWindowRig rig(0);
    rig.Open();
    const int ids[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1010, 1011, 1012, 1014, 1015, 1018,
                       1019, 1020, 1021, 1022, 1023, 1024, 1025, 1028, 1048, 1049, 1050, 1051, 1052, 1053, 1054,
                       1059, 1060, 1061, 1062, 1063, 1064};
    // Each numeric identifier must find a control with a non-empty object name.
    for (int id : ids) {
        QWidget* control = rig.Control(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->objectName().isEmpty()) << id;
    }
    // The slider's place and the window size are fixed exact values.
    EXPECT_EQ(rig.Control(IDC_SLIDER)->geometry(), QRect(71, 55, 27, 284));
    EXPECT_EQ(rig.window->size(), QSize(845, 478));
}
