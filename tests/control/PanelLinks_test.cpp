// Each panel's link as the main window shows it: a command that goes
// unanswered is reported at once, and the panel's selector and the badge
// under the logo keep saying so until a command succeeds again.

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include <QLabel>
#include <QSlider>

#include "MainWindowRig.h"
#include "ResourceIds.h"

namespace {

// Finds the same label that shows "Demo Mode" when there is no controller.
QLabel* Badge(MainWindowRig& rig)
{
    return rig.window->findChild<QLabel*>("simulationBadge");
}

// Pairs a trace name with the steps that send one kind of direct command to panel A.
struct DirectCase {
    const char* name;
    std::function<void(MainWindowRig&)> act;
};

}  // namespace

TEST(PanelLinks, EveryDirectCommandThatGoesUnansweredSaysSoAndMarksThePanel)
{
    const DirectCase cases[] = {
        {"Set", [](MainWindowRig& r) { r.Type(IDC_DIRECT, "40"); r.Click(IDC_DIRECT_SET); }},
        {"100 %", [](MainWindowRig& r) { r.Click(IDC_FULL); }},
        {"0 %", [](MainWindowRig& r) { r.Click(IDC_OFF); }},
        {"slider", [](MainWindowRig& r) { QTest::keyClick(r.Control(IDC_SLIDER), Qt::Key_PageUp); }},
        {"Arm Trigger",
         [](MainWindowRig& r) { r.Click(IDC_TRIGGER); r.Type(IDC_TRIGGER_INTENSITY, "75"); r.Click(IDC_ARM_TRIGGER); }},
        {"trigger cleared", [](MainWindowRig& r) { r.Click(IDC_TRIGGER); r.Click(IDC_TRIGGER); }},
        {"power-on Set",
         [](MainWindowRig& r) { r.Click(IDC_POWER_ON); r.Type(IDC_POWER_ON_INTENSITY, "25"); r.Click(IDC_POWER_ON_SET); }},
        {"power-on cleared", [](MainWindowRig& r) { r.Click(IDC_POWER_ON); r.Click(IDC_POWER_ON); }},
    };
    for (const DirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh rig, so one case's failure marks cannot leak into the next.
        MainWindowRig rig(2);
        rig.Open();
        // Panel A goes silent only after Open, so reading its settings at start-up still succeeds.
        rig.bus.Controller(0).faults.silentToAll = true;

        c.act(rig);

        // Whatever number of clicks a case makes, exactly one "USB Send Failed." message appears.
        EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"USB Send Failed."});
        const QWidget* selectorA = rig.Control(IDC_REROR_A);
        // Only the two ends of the tooltip are checked, since the moment in the middle varies.
        EXPECT_TRUE(selectorA->toolTip().startsWith("Not answering since "));
        EXPECT_TRUE(selectorA->toolTip().endsWith(": the last command was not acknowledged."));
        // Panel B sent nothing, so its tooltip stays empty.
        EXPECT_EQ(rig.Control(IDC_REROR_B)->toolTip(), "");
        EXPECT_TRUE(Badge(rig)->isVisible());
        EXPECT_EQ(Badge(rig)->text(), "Panel A not answering");
    }
}

TEST(PanelLinks, ACommandThatSucceedsMakesThePanelLiveAgain)
{
    MainWindowRig rig(2);
    rig.Open();
    rig.bus.Controller(1).faults.silentToAll = true;
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    // A wrong acknowledgement byte counts as not answering, just as silence does.
    rig.bus.Controller(0).faults.ackByte = 0x55;
    rig.Click(IDC_REROR_A);
    rig.Click(IDC_OFF);
    EXPECT_EQ(Badge(rig)->text(), "Panels A and B not answering");

    // Once B answers again, its mark is gone and the badge names only A.
    rig.bus.Controller(1).faults.silentToAll = false;
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    EXPECT_EQ(rig.Control(IDC_REROR_B)->toolTip(), "");
    EXPECT_EQ(Badge(rig)->text(), "Panel A not answering");

    // With ackByte back to 0, A's next command succeeds, clearing its tooltip and hiding the
    // badge.
    rig.bus.Controller(0).faults.ackByte = 0;
    rig.Click(IDC_REROR_A);
    rig.Click(IDC_OFF);
    EXPECT_EQ(rig.Control(IDC_REROR_A)->toolTip(), "");
    EXPECT_FALSE(Badge(rig)->isVisible());
}

TEST(PanelLinks, AControllerThatVanishedIsGone)
{
    MainWindowRig rig(2);
    rig.Open();
    // A vanished controller is reported as gone, not as silent, in both the tooltip and the badge.
    rig.bus.Vanish(1);
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    EXPECT_TRUE(rig.Control(IDC_REROR_B)->toolTip().startsWith("Gone since "));
    EXPECT_TRUE(rig.Control(IDC_REROR_B)->toolTip().endsWith(": the controller vanished or its port failed."));
    EXPECT_EQ(Badge(rig)->text(), "Panel B gone");
}

// While panel B is gone during a run another controller is plugged in: it is
// looked at, named in B's tooltip and the run's journal, and left alone.
TEST(PanelLinks, AnotherControllerInAGonePanelsPlaceIsNamedAndNotTaken)
{
    MainWindowRig rig(2);
    rig.Open();
    // A 600-second step with A and B at 40 %, run forever, keeps the run going while B is
    // unplugged.
    rig.Type(IDC_DURATION, "600");
    rig.Type(IDC_PERCENT_A, "40");
    rig.Type(IDC_PERCENT_B, "40");
    rig.Click(IDC_ADD);
    rig.Click(IDC_RUN_FOREVER);
    rig.bus.Unplug(1);
    ControllerModel& stranger = rig.bus.AddController("Reror Unit 9", "7777777");
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    QWidget* selector = rig.Control(IDC_REROR_B);
    // The stranger is noticed only while events are processed, so the test waits up to 3 s for its
    // serial to reach B's tooltip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selector->toolTip().contains("7777777"); }, 3000)) << "not looked at";
    const QString tip = selector->toolTip();
    EXPECT_TRUE(tip.startsWith("Gone since ")) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(": the controller vanished or its port failed. A controller with serial 7777777 was "
                             "found in its place and not taken."))
        << tip.toStdString();
    // The stranger receives no command, and panel B keeps its old serial 5000002.
    EXPECT_TRUE(stranger.commands.empty());
    EXPECT_EQ(rig.Text(IDC_SERIAL), "5000002");

    QFile journal(QString::fromStdString(rig.window->JournalPath()));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // The run's journal records the finding in a row marked other-controller.
    EXPECT_TRUE(journal.readAll().contains(",other-controller,")) << "no journal row";
}

// The longest badge text is shown whole, within the window, and a shorter
// one later takes the badge back to its place.
TEST(PanelLinks, TheBadgeGrowsToShowItsWholeText)
{
    MainWindowRig rig(3);
    rig.Open();
    QLabel* badge = Badge(rig);
    const QRect place = badge->geometry();
    rig.bus.Controller(1).faults.silentToAll = true;
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    rig.bus.Vanish(2);
    rig.Click(IDC_REROR_C);
    rig.Click(IDC_OFF);
    // One silent panel and one gone panel give the longest text, "not answering or gone".
    ASSERT_EQ(badge->text(), "Panels B and C not answering or gone");
    EXPECT_GE(badge->width(), badge->fontMetrics().horizontalAdvance(badge->text()));
    EXPECT_TRUE(rig.window->rect().contains(badge->geometry()));
    // The centre stays within 1 px of its old place, so the badge widens to both sides.
    EXPECT_NEAR(badge->geometry().center().x(), place.center().x(), 1);

    rig.bus.Controller(1).faults.silentToAll = false;
    rig.Click(IDC_REROR_B);
    rig.Click(IDC_OFF);
    ASSERT_EQ(badge->text(), "Panel C gone");
    // A shorter text puts the badge back at exactly its first geometry.
    EXPECT_EQ(badge->geometry(), place);
}

// Demo Mode keeps its own badge: nothing there is live to lose.
TEST(PanelLinks, DemoModeKeepsItsBadge)
{
    MainWindowRig rig(0);
    rig.Open();
    rig.Click(IDC_FULL);
    EXPECT_EQ(Badge(rig)->text(), "Demo Mode");
    // The failed sends of Demo Mode add no "USB Send Failed." message; the notice from Open stays
    // the only one.
    EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Orvex Reror controller is not found on USB.\nApplication is in Demo Mode."});
}
