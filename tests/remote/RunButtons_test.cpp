// Runs started and stopped by a script and by the operator, in every order:
// afterwards exactly the button of the running mode is down and reads Stop,
// so one click on it stops the run, and with no run both are up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QDBusConnection>

#include "CtlProcess.h"
#include "LightService.h"
#include "PrivateSessionBus.h"
#include "ProfileRun.h"
#include "ProfileRig.h"
#include "WindowLight.h"

namespace {

// A window with two steps in its profile, driven by verrinctl over a private session bus. The bus
// reaches the window through a LightService over a WindowLight over that window.
struct RunButtonsRig : ProfileRig {
    PrivateSessionBus sessionBus;
    // QDBusConnection has no default constructor, so it starts as an unconnected placeholder that
    // the constructor replaces.
    QDBusConnection connection{QString()};
    std::unique_ptr<WindowLight> light;
    std::unique_ptr<LightService> service;

    RunButtonsRig() : ProfileRig(1)
    {
        Open();
        Add({1, 10, 0, 0, 0, false});
        Add({1, 20, 0, 0, 0, false});
        // The connection name must match the one the destructor disconnects.
        connection = QDBusConnection::connectToBus(sessionBus.Address(), "run-buttons-test");
        // Each is built from the one before it, so they are made in this order.
        light = std::make_unique<WindowLight>(*window);
        service = std::make_unique<LightService>(*light);
    }
    ~RunButtonsRig()
    {
        // Members are destroyed only after this body runs, so without this reset the service would
        // outlive the connection it was published on.
        service.reset();
        QDBusConnection::disconnectFromBus("run-buttons-test");
    }

    void Ctl(const QStringList& arguments)
    {
        // The program runs with the private bus's environment, so it talks to this window only. A
        // failing command is only expected, not asserted, so the remaining actions still run. The
        // message carries the command line and verrinctl's error output.
        const CtlResult result = RunCtl(VERRINCTL_PROGRAM, arguments, sessionBus.Environment());
        EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString() << ": " << result.err.toStdString();
    }

    // "down:Stop" or "up:Run Once"
    std::string Shown(int id) const
    {
        // Composes the button's pressed state with its label, so one comparison checks both.
        return std::string(Ticked(id) ? "down:" : "up:") + Text(id).toStdString();
    }
};

using Action = std::function<void(RunButtonsRig&)>;

const Action busForever = [](RunButtonsRig& r) { r.Ctl({"run", "--forever"}); };
const Action busOnce = [](RunButtonsRig& r) { r.Ctl({"run"}); };
const Action busStop = [](RunButtonsRig& r) { r.Ctl({"stop"}); };
const Action clickOnce = [](RunButtonsRig& r) { r.Click(IDC_RUN_ONCE); };
const Action clickForever = [](RunButtonsRig& r) { r.Click(IDC_RUN_FOREVER); };
// The profile has two steps: the first timer shot moves to the second step, the second ends a Run
// Once. Used after a bus run switched a forever run to once.
const Action runToTheEnd = [](RunButtonsRig& r) {
    r.timers.RunUntil(STEP_TIMER);
    r.timers.RunUntil(STEP_TIMER);
};

// One row of the table: the actions in order, then what must hold afterwards.
struct Order {
    const char* name;
    std::vector<Action> actions;
    // What the buttons show after the actions: Run Once, then Run Forever.
    std::string once;
    std::string endless;
    // What the service reports as Running after the actions.
    bool running;
    // The one click that stops the run, when one runs.
    int stopButton;
};

}  // namespace

TEST(RunButtons, OnlyTheRunningModesButtonIsDownWhateverStartedIt)
{
    const std::string onceIdle = "up:Run Once", foreverIdle = "up:Run Forever", stop = "down:Stop";
    const Order orders[] = {
        {"bus forever, bus once", {busForever, busOnce}, stop, foreverIdle, true, IDC_RUN_ONCE},
        {"bus once, bus forever", {busOnce, busForever}, onceIdle, stop, true, IDC_RUN_FOREVER},
        {"bus forever, bus once, bus stop", {busForever, busOnce, busStop}, onceIdle, foreverIdle, false, 0},
        {"bus once, bus forever, bus stop", {busOnce, busForever, busStop}, onceIdle, foreverIdle, false, 0},
        {"window once, bus forever", {clickOnce, busForever}, onceIdle, stop, true, IDC_RUN_FOREVER},
        {"window forever, bus once", {clickForever, busOnce}, stop, foreverIdle, true, IDC_RUN_ONCE},
        {"window forever, bus once, to the end", {clickForever, busOnce, runToTheEnd}, onceIdle, foreverIdle, false,
         0},
        {"window once, bus stop", {clickOnce, busStop}, onceIdle, foreverIdle, false, 0},
        {"window forever, bus forever", {clickForever, busForever}, onceIdle, stop, true, IDC_RUN_FOREVER},
        {"bus forever, window stop", {busForever, clickForever}, onceIdle, foreverIdle, false, 0},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        // A fresh rig for each order, so no run or button state carries over from the row before.
        RunButtonsRig rig;
        // Bus actions need the service published first.
        ASSERT_TRUE(rig.service->Publish(rig.connection));
        for (const Action& action : order.actions)
            action(rig);
        EXPECT_EQ(rig.Shown(IDC_RUN_ONCE), order.once);
        EXPECT_EQ(rig.Shown(IDC_RUN_FOREVER), order.endless);
        EXPECT_EQ(rig.service->Running(), order.running);
        if (!order.running)
            continue;
        // Only commands from now on are kept, so the check below sees exactly what the stop click
        // sent.
        rig.ForgetCommands();
        // The button that reads Stop: a single click on it must end the run whichever side started
        // it.
        rig.Click(order.stopButton);
        EXPECT_EQ(rig.Shown(IDC_RUN_ONCE), onceIdle);
        EXPECT_EQ(rig.Shown(IDC_RUN_FOREVER), foreverIdle);
        EXPECT_FALSE(rig.service->Running());
        // Exactly one command to panel 0, holding the single byte shown.
        EXPECT_EQ(rig.Commands(0), (CommandList{{0x32}}));
    }
}
