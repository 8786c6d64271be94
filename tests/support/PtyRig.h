#pragma once

#include <functional>
#include <vector>

#include "CReror.h"
#include "PtyController.h"
#include "PtyPort.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

// Two emulated controllers on pseudo-terminals behind the serial bus, with
// the system's real clock. They are plugged in "wrong" order: the controller
// with the lower serial number (R1000) is still panel A.
struct PtyRig {
    PtyController second{"Reror Two", "R2000"};
    PtyController first{"Reror One", "R1000"};
    SerialBus bus{{PortOf(second), PortOf(first)}};
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};

    // Forgets what the controller has received so far.
    static void Forget(PtyController& controller)
    {
        controller.WithModel([](ControllerModel& model) {
            model.received.clear();
            model.commands.clear();
        });
    }

    static std::vector<std::uint8_t> Received(PtyController& controller)
    {
        return controller.WithModel([](ControllerModel& model) { return model.received; });
    }

    static std::vector<std::vector<std::uint8_t>> Commands(PtyController& controller)
    {
        return controller.WithModel([](ControllerModel& model) { return model.commands; });
    }

    static void SetFaults(PtyController& controller, const std::function<void(ControllerFaults&)>& change)
    {
        controller.WithModel([&](ControllerModel& model) { change(model.faults); });
    }
};
