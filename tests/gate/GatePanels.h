#pragma once

#include "CReror.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "RecordingPrompts.h"

// Four Demo Mode panels, as the main window holds them without controllers.
struct GatePanels {
    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    CReror panels[4]{CReror{link}, CReror{link}, CReror{link}, CReror{link}};

    GatePanels() { ApplyDemoMode(panels); }
};
