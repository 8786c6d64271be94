#pragma once

#include <functional>
#include <string>

#include "ConsoleContext.h"

// Told which pot is lit, and NO_POT_LIT once the last one is dark again.
using PotLitNotice = std::function<void(int pot)>;
constexpr int NO_POT_LIT = -1;

struct SelfTestHooks {
    PotLitNotice potLit;
    // Asked before each pot: true ends the test there.
    std::function<bool()> cancelled;
};

// Lights the pots one after another: all wipers to 0, output on at 32, then
// each pot at 128 for a second. Paces itself with the context's clock (at
// least 27 s) and ends with the output off and every volatile wiper at 0.
// Cancelled, it ends before the next pot, at once, in the same state.
// Returns false when it was cancelled.
bool RunSelfTest(const ConsoleContext& context, const SelfTestHooks& hooks = {});

// What the operator reads while pot index `pot` (0 to 24) is lit: "Pot 5 of 25".
std::string SelfTestProgressText(int pot);
