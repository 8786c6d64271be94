#pragma once

#include <iosfwd>

#include "CtlCommand.h"
#include "LightRequests.h"

// Carries out one verrinctl command on a light and prints what it gives on
// `out`: the panel list, and with run --wait each step as it starts and how
// the run ended. A run with --wait returns when the run ends (Qt's event loop
// turns meanwhile). The reply says how the command ended; nothing about a
// refusal is printed here.
LightReply RunCtlCommand(ILightRequests& light, const CtlCommand& command, std::ostream& out);

// Whether the command can be carried out on the controllers directly, with
// no program running.
bool WorksWithoutProgram(const CtlCommand& command);
