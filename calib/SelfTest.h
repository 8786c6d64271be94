#pragma once

#include <functional>

#include "ConsoleContext.h"

// Told which pot is lit, and NO_POT_LIT once the last one is dark again.
using PotLitNotice = std::function<void(int pot)>;
constexpr int NO_POT_LIT = -1;

// Lights the pots one after another: all wipers to 0, output on at 32, then
// each pot at 128 for a second. Paces itself with the context's clock (at
// least 27 s) and ends with the output off and every volatile wiper at 0.
void RunSelfTest(const ConsoleContext& context, const PotLitNotice& potLit = {});
