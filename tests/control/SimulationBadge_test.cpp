/*
 * Checks the label named simulationBadge in the main window. With a rig built from 0 it shows demo
 * text and a tooltip on every selector; with 2 it stays hidden for a working panel and is marked
 * only while a panel that failed its set-up is selected. It must also sit clear of the service
 * region and of every visible direct child control. Each test builds and opens its own rig, then
 * clicks selector buttons and reads the badge again after each click.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "MainWindowRig.h"
#include "ResourceIds.h"
#include "ServiceAccess.h"

namespace {

// Looks the badge up by object name on every call and returns null if no such child exists, which
// the demo test guards with ASSERT_NE.
QLabel* Badge(const MainWindowRig& rig)
{
    return rig.window->findChild<QLabel*>("simulationBadge");
}

bool BadgeShown(const MainWindowRig& rig)
{
    // isVisibleTo the window, not isVisible, so the answer depends only on the badge and its
    // ancestors up to the window, whether or not the window is on screen.
    return Badge(rig)->isVisibleTo(rig.window.get());
}

}  // namespace

TEST(SimulationBadge, DemoModeStaysVisibleAfterItsMessage)
{
    MainWindowRig rig(0);
    rig.Open();
    ASSERT_NE(Badge(rig), nullptr);
    EXPECT_TRUE(BadgeShown(rig));
    EXPECT_EQ(Badge(rig)->text(), "Demo Mode");
    EXPECT_EQ(Badge(rig)->toolTip(),
              "No Orvex Reror controller was found: the panels are simulated and nothing is sent to any light.");
    // Selectors 1, 3 and then 0 again: in demo mode the badge must stay shown whichever panel is
    // chosen, and the index goes into any failure message.
    for (int index : {1, 3, 0}) {
        rig.Click(IDC_REROR_SELECTORS[index]);
        EXPECT_TRUE(BadgeShown(rig)) << index;
    }
}

TEST(SimulationBadge, ALivePanelAShowsNothing)
{
    MainWindowRig rig(2);
    rig.Open();
    EXPECT_FALSE(BadgeShown(rig));
    rig.Click(IDC_REROR_B);
    EXPECT_FALSE(BadgeShown(rig));
}

TEST(SimulationBadge, APanelThatFailedItsSetUpIsMarkedWhenSelected)
{
    MainWindowRig rig(2);
    // The fault is set before Open so controller 1 fails its set-up while controller 0 succeeds;
    // the two asserts confirm that split first.
    rig.bus.Controller(1).faults.openStatus = TransportStatus::NotFound;
    rig.Open();
    ASSERT_FALSE(rig.window->Reror(0).m_simulated);
    ASSERT_TRUE(rig.window->Reror(1).m_simulated);
    EXPECT_FALSE(BadgeShown(rig));

    rig.Click(IDC_REROR_B);
    EXPECT_TRUE(BadgeShown(rig));
    EXPECT_EQ(Badge(rig)->text(), "Simulated Panel");
    EXPECT_EQ(Badge(rig)->toolTip(),
              "This panel's controller could not be set up: the panel is simulated and nothing is sent to it.");

    rig.Click(IDC_REROR_A);
    EXPECT_FALSE(BadgeShown(rig));
}

// The badge leaves the hidden service region to the gate and covers no control.
TEST(SimulationBadge, CoversNeitherTheServiceRegionNorAnyControl)
{
    MainWindowRig rig(0);
    rig.Open();
    const QRect badge = Badge(rig)->geometry();
    // SERVICE_REGION is given as four edges, turned here into a QRect from its top-left and
    // bottom-right corners.
    const QRect region(QPoint(SERVICE_REGION.left, SERVICE_REGION.top),
                       QPoint(SERVICE_REGION.right, SERVICE_REGION.bottom));
    EXPECT_FALSE(badge.intersects(region));
    // Only direct children are compared, skipping the badge itself, hidden widgets and group
    // boxes, whose frames enclose other controls.
    for (QWidget* control : rig.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == Badge(rig) || !control->isVisibleTo(rig.window.get()) || qobject_cast<QGroupBox*>(control))
            continue;
        EXPECT_FALSE(badge.intersects(control->geometry())) << control->objectName().toStdString();
    }
}
