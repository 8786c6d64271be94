/*
 * Each case starts two pseudo-terminal controllers and spoils panel B's. It then builds the bus
 * over both ports in the given order and runs InitInstance with every modal caught. Message boxes
 * are recorded and other dialogs accepted. The case passes when exactly one box appears with the
 * expected text and caption, and panel A received commands.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <QMessageBox>

#include "CVerrinApp.h"
#include "ControllerPorts.h"
#include "FilePermissionsHold.h"
#include "ModalWatcher.h"
#include "PtyController.h"
#include "QtPrompts.h"
#include "SerialBus.h"

// The program started on two ports named as with --port, panel A's
// controller answering and panel B's failing: only panel B is simulated,
// and its box says which panel and port, and why, without claiming Demo Mode.
namespace {

// spoil changes panel B before the bus is built; text builds the expected message from B's device
// path.
struct LaterFailure {
    const char* name;
    std::function<void(PtyController&)> spoil;
    std::string (*text)(const std::string& port);
};

const LaterFailure LATER_FAILURES[] = {
    {"garbled configuration read",
     [](PtyController& controller) {
         // Setting the shortReplyBy fault to 5 is what the expected text pairs with a
         // configuration-read error.
         controller.WithModel([](ControllerModel& model) { model.faults.shortReplyBy = 5; });
     },
     [](const std::string& port) {
         return "Verrin Reror controller is found on USB, but there was an error in reading the instrument "
                "configuration. Panel B (" +
                port + ") is simulated: nothing is sent to it.";
     }},
    {"port without permission", [](PtyController& controller) { chmod(controller.Path().c_str(), 0); },
     [](const std::string& port) {
         return "Verrin Reror controller is found on USB, but there was an error in setting up the device. "
                "Panel B (" +
                port +
                ") is simulated: nothing is sent to it. The system says: Permission denied. To get access, "
                "install the udev rule 70-verrin-reror.rules (the package does) and plug the controller in "
                "again, or join the dialout group: sudo adduser $USER dialout, then log in again.";
     }},
};

}  // namespace

TEST(LaterPanelFailure, OnlyThatPanelIsSimulatedAndItsBoxSaysWhichAndWhy)
{
    for (const LaterFailure& failure : LATER_FAILURES) {
        SCOPED_TRACE(failure.name);
        PtyController panelA{"Reror One", "R1000"};
        PtyController panelB{"Reror Two", "R2000"};
        failure.spoil(panelB);
        // AsGiven makes A's port the first panel and B's the second, as the "Panel B" in the
        // expected text requires.
        SerialBus bus(NamedControllerPorts({panelA.Path(), panelB.Path()}), SerialBus::PortOrder::AsGiven);
        SystemClock clock;
        QtPrompts prompts;
        CVerrinApp app({bus, clock, prompts});

        std::vector<QString> boxes;
        std::vector<QString> captions;
        FilePermissionsHold permissions;
        // Message boxes are only recorded, so WithModalsClosed clicks their OK; any other dialog
        // is accepted here.
        WithModalsClosed([&] { app.InitInstance(); }, [&](QDialog& modal) {
            if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                boxes.push_back(box->text());
                captions.push_back(box->windowTitle());
            } else {
                modal.accept();
            }
        });

        ASSERT_EQ(boxes.size(), 1u) << "panel A is live: no Demo Mode box";
        EXPECT_EQ(boxes[0].toStdString(), failure.text(panelB.Path()));
        EXPECT_EQ(captions[0], "Verrin Reror Error");
        // Commands in A's model show that A was really set up, not simulated.
        EXPECT_TRUE(panelA.WithModel([](ControllerModel& model) { return !model.commands.empty(); }))
            << "panel A was not set up";
    }
}
