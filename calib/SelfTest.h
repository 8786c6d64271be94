#pragma once

#include "ConsoleContext.h"

// Lights the pots one after another: all wipers to 0, output on at 32, then
// each pot at 128 for a second. Paces itself with the context's clock (at
// least 27 s) and ends with the output off and every volatile wiper at 0.
void RunSelfTest(const ConsoleContext& context);
