/*
 * Checks which button Enter presses. The box last written, whether by the operator or by the
 * window, makes its own button the dialog's default, and no button takes the default merely by
 * getting focus. A disabled default swallows Enter, and with no default at all Enter accepts the
 * dialog. DefaultButtonId finds the default button and reports its control id through
 * CONTROL_ID_PROPERTY. Escape and the close box both reject.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "MainWindowRig.h"
#include "ResourceIds.h"

namespace {

// Returns 0 when no button is default, which the closing test relies on. A second default fails
// the test, and the last one found is returned.
int DefaultButtonId(const MainWindowRig& rig)
{
    int found = 0;
    for (QPushButton* button : rig.window->findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            EXPECT_EQ(found, 0) << "more than one default button";
            found = button->property(CONTROL_ID_PROPERTY).toInt();
        }
    }
    return found;
}

}  // namespace

// An autoDefault button would become the default whenever it took focus, overriding the
// box-to-button rule.
TEST(DefaultButton, NoButtonPressesEnterOfItsOwn)
{
    MainWindowRig rig(0);
    rig.Open();
    for (QPushButton* button : rig.window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
}

TEST(DefaultButton, EnterPressesTheButtonOfTheBoxLastEdited)
{
    const struct {
        int boxId;
        const char* typed;
        int buttonId;
    } cases[] = {{IDC_DIRECT, "40", IDC_DIRECT_SET},
                 {IDC_TRIGGER_INTENSITY, "75", IDC_ARM_TRIGGER},
                 {IDC_POWER_ON_INTENSITY, "25", IDC_POWER_ON_SET},
                 {IDC_DURATION, "30", IDC_ADD},
                 {IDC_PERCENT_A, "40", IDC_ADD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxId);
        MainWindowRig rig(0);
        rig.Open();
        // The trigger box accepts input only once the Trigger check box is ticked.
        if (c.boxId == IDC_TRIGGER_INTENSITY)
            rig.Click(IDC_TRIGGER);
        rig.Type(c.boxId, c.typed);
        EXPECT_EQ(DefaultButtonId(rig), c.buttonId);

        QSignalSpy pressed(rig.Control<QPushButton>(c.buttonId), &QPushButton::clicked);
        // finished would fire if Enter closed the dialog instead of pressing the button.
        QSignalSpy closed(rig.window.get(), &QDialog::finished);
        rig.PressEnter(c.boxId);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(closed.count(), 0);
    }
}

TEST(DefaultButton, StepPercentsOfPanelsBToDLeaveTheDefaultAlone)
{
    MainWindowRig rig(1);
    rig.Open();
    rig.Type(IDC_DURATION, "30");
    // Panel C's percent box is a step field, so Add stays the default and Enter adds a step
    // without sending anything to controller 0.
    rig.Type(IDC_PERCENT_C, "50");
    EXPECT_EQ(DefaultButtonId(rig), IDC_ADD);

    QSignalSpy added(rig.Control<QPushButton>(IDC_ADD), &QPushButton::clicked);
    rig.PressEnter(IDC_PERCENT_C);
    EXPECT_EQ(added.count(), 1);
    EXPECT_TRUE(rig.Commands(0).empty());
}

TEST(DefaultButton, ShowingThePanelLeavesDirectSetAsDefault)
{
    // Showing a panel writes the trigger, power-on and direct boxes in that
    // order, so the direct Set button is the default once the window is up.
    MainWindowRig rig(1);
    rig.Open();
    EXPECT_EQ(DefaultButtonId(rig), IDC_DIRECT_SET);

    // Enter presses direct Set, which sends 0x32, the off command, while the dialog stays open.
    rig.PressEnter(IDC_PERCENT_C);
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x32}}));
    EXPECT_TRUE(rig.window->isVisible());
}

TEST(DefaultButton, EveryTextTheWindowWritesCountsAsAChangeEvenTheSameText)
{
    // Selecting a panel rewrites the trigger, power-on and direct boxes: the
    // direct Set becomes the default again, whatever the boxes held before.
    MainWindowRig rig(2);
    rig.Open();
    rig.Type(IDC_DURATION, "5");
    ASSERT_EQ(DefaultButtonId(rig), IDC_ADD);
    rig.Click(IDC_REROR_B);
    // Selecting panel B rewrote the boxes, so direct Set replaces the Add default set by the
    // duration edit.
    EXPECT_EQ(DefaultButtonId(rig), IDC_DIRECT_SET);
    rig.PressEnter(IDC_PERCENT_C);
    EXPECT_EQ(rig.Commands(1), (CommandList{{0x32}}));

    // Set rewrites the direct box with the same "40" it already held.
    rig.Type(IDC_DIRECT, "40");
    rig.Type(IDC_DURATION, "5");
    // Set writes "40" over "40", and the unchanged text still takes the default back from Add.
    // Enter then resends 40 % as level 101.
    rig.Click(IDC_DIRECT_SET);
    EXPECT_EQ(DefaultButtonId(rig), IDC_DIRECT_SET);
    rig.PressEnter(IDC_DIRECT);
    EXPECT_EQ(rig.Commands(1), (CommandList{{0x32}, {0x31, 101}, {0x31, 101}}));

    // Clear All empties the duration box, already empty or not: Add is the default.
    rig.Click(IDC_CLEAR_ALL);
    EXPECT_EQ(DefaultButtonId(rig), IDC_ADD);
}

TEST(DefaultButton, TheWindowOpensReadyForAnIntensityInTheDirectBox)
{
    MainWindowRig rig(1);
    CVerrinDlg& window = rig.Open();
    window.activateWindow();
    // The focus widget is only meaningful once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), rig.Control(IDC_DIRECT));

    QTest::keyClicks(QApplication::focusWidget(), "30");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 30 % goes out as level 75.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x31, 75}}));
}

TEST(DefaultButton, ADisabledDefaultButtonSwallowsEnter)
{
    MainWindowRig rig(1);
    rig.Open();
    rig.Click(IDC_TRIGGER);
    // Ticking Trigger disables direct Set while it remains the default, so Enter reaches a
    // disabled button.
    ASSERT_FALSE(rig.Control(IDC_DIRECT_SET)->isEnabled());

    rig.PressEnter(IDC_PERCENT_C);
    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_TRUE(rig.window->isVisible());
}

TEST(DefaultButton, EnterOnAFocusedPushButtonPressesIt)
{
    MainWindowRig rig(1);
    rig.Open();
    rig.Control(IDC_OFF)->setFocus();
    rig.PressEnter(IDC_OFF);
    // Enter goes to the focused Off button, yet direct Set stays the default.
    EXPECT_EQ(rig.Commands(0), (CommandList{{0x32}}));
    EXPECT_EQ(DefaultButtonId(rig), IDC_DIRECT_SET);
}

TEST(WindowClosing, EnterWithNoDefaultButtonClosesTheWindow)
{
    // Before any box has changed, the template's state: no default button.
    MainWindowRig rig(1);
    // Built and shown without rig.Open, so the window has not yet written any box.
    rig.window = std::make_unique<CVerrinDlg>(rig.link);
    rig.window->show();
    ASSERT_EQ(DefaultButtonId(rig), 0);
    QSignalSpy accepted(rig.window.get(), &QDialog::accepted);

    rig.PressEnter(IDC_PERCENT_C);

    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(rig.window->isVisible());
}

TEST(WindowClosing, EscapeAndTheCloseBoxCloseTheWindow)
{
    // Both routes must reject, not accept, and must hide the window.
    for (const bool escape : {true, false}) {
        MainWindowRig rig(0);
        CVerrinDlg& window = rig.Open();
        QSignalSpy rejected(&window, &QDialog::rejected);
        if (escape)
            QTest::keyClick(rig.Control(IDC_DIRECT), Qt::Key_Escape);
        else
            window.close();
        EXPECT_EQ(rejected.count(), 1) << (escape ? "escape" : "close box");
        EXPECT_FALSE(window.isVisible());
    }
}
