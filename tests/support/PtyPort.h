#pragma once

#include "PtyController.h"
#include "SerialBus.h"

// The port a test names to the serial bus for a controller served on a pty.
inline ControllerPort PortOf(PtyController& controller)
{
    return controller.WithModel([&](ControllerModel& model) {
        return ControllerPort{controller.Path(), model.description, model.serial};
    });
}
