#pragma once

#include "CReror.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "RecordingPrompts.h"

// A bus with emulated controllers on a fake clock, and the link a record needs.
struct LinkFixture {
    explicit LinkFixture(std::uint32_t startMs = 1000) : clock(startMs) {}

    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
};
