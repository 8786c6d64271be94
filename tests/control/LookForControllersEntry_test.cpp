/*
 * Tests "Look for Controllers" through the window's QAction and through LightRequests::Rescan over
 * a WindowLight. With panels to spare, a newly added emulated controller fills the next free one
 * without a question. In Demo Mode the operator is asked first, and only a Yes replaces the demo
 * panels. During a profile run both routes refuse. Entry and BadgeShown find the action and the
 * badge by object name.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "LightRequests.h"
#include "MainWindowRig.h"
#include "ResourceIds.h"
#include "WindowLight.h"

// "Look for Controllers" from the window's menu entry and from a script.
namespace {

QAction* Entry(const MainWindowRig& rig)
{
    return rig.window->findChild<QAction*>("lookForControllersEntry");
}

bool BadgeShown(const MainWindowRig& rig)
{
    // isVisibleTo the window judges the badge relative to the window, so the answer does not
    // depend on the window being on screen.
    return rig.window->findChild<QLabel*>("simulationBadge")->isVisibleTo(rig.window.get());
}

}  // namespace

TEST(LookForControllersEntry, ALaterControllerBecomesTheNextFreePanel)
{
    MainWindowRig rig(1);
    rig.Open();
    ASSERT_NE(Entry(rig), nullptr);
    EXPECT_EQ(Entry(rig)->text(), "Look for Controllers");
    EXPECT_FALSE(rig.Control(IDC_REROR_B)->isEnabled());
    // Added after Open, so only a rescan can find this controller.
    rig.bus.AddController("Reror Unit 2", "5000009");

    Entry(rig)->trigger();

    EXPECT_TRUE(rig.Control(IDC_REROR_B)->isEnabled());
    EXPECT_EQ(rig.Text(IDC_REROR_B), "5000009");
    EXPECT_TRUE(rig.Control(IDC_PERCENT_B)->isEnabled());
    EXPECT_FALSE(rig.Control(IDC_REROR_C)->isEnabled());
    EXPECT_FALSE(rig.window->Reror(1).m_simulated);
    // Filling a free panel asks the operator nothing.
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST(LookForControllersEntry, DemoModeEndsWhenTheOperatorSaysYes)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        MainWindowRig rig(0);
        rig.Open();
        // The Demo Mode notice from Open is dropped, so only the rescan's question is counted.
        rig.prompts.messages.clear();
        ASSERT_TRUE(BadgeShown(rig));
        rig.bus.AddController("Reror Unit 1", "5000001");
        // RecordingPrompts gives this answer to the next question.
        rig.prompts.questionAnswers.push_back(yes);

        WindowLight light(*rig.window);
        LightRequests requests(light);
        int taken = -1;
        // The reply is Ok on No as well; declining is not a refusal.
        EXPECT_TRUE(requests.Rescan(taken).Ok());

        ASSERT_EQ(rig.prompts.messages.size(), 1u);
        EXPECT_EQ(rig.prompts.messages[0].text, "A controller was found. Leave Demo Mode and use it?");
        // taken is 1 on Yes and 0 on No; on No, panel A keeps its demo serial, panel B stays
        // offered and the controller receives nothing.
        EXPECT_EQ(taken, yes ? 1 : 0);
        EXPECT_EQ(BadgeShown(rig), !yes);
        EXPECT_EQ(rig.Text(IDC_REROR_A), yes ? "5000001" : "1234567");
        EXPECT_EQ(rig.Control(IDC_REROR_B)->isEnabled(), !yes);
        EXPECT_EQ(rig.bus.Controller(0).received.empty(), !yes);
    }
}

TEST(LookForControllersEntry, DuringARunTheRunMustEndFirst)
{
    MainWindowRig rig(1);
    rig.Open();
    rig.Type(IDC_DURATION, "100");
    rig.Type(IDC_PERCENT_A, "50");
    rig.Click(IDC_ADD);
    rig.window->StartProfileRun(true);
    ASSERT_TRUE(rig.window->ProfileRunning());
    rig.bus.AddController("Reror Unit 2", "5000009");
    rig.prompts.messages.clear();

    // The menu entry tells the operator why it refuses.
    Entry(rig)->trigger();
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "The run must end before controllers are looked for.");

    WindowLight light(*rig.window);
    LightRequests requests(light);
    int taken = -1;
    // The script route says why in its reply and takes no panel.
    const LightReply reply = requests.Rescan(taken);
    EXPECT_EQ(reply.refusal, Refusal::Busy);
    EXPECT_EQ(reply.message, "A profile is running: the run must end before controllers are looked for.");
    EXPECT_EQ(taken, 0);
    EXPECT_FALSE(rig.Control(IDC_REROR_B)->isEnabled());
    // The controller added during the run, index 1, has received nothing.
    EXPECT_TRUE(rig.bus.Controller(1).received.empty());
    rig.window->StopProfileRun();
}
