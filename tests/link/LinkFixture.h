#pragma once

#include "CReror.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "PanelCommands.h"
#include "RecordingPrompts.h"

// A bus with emulated controllers on a fake clock, and the link a record needs.
struct LinkFixture {
    explicit LinkFixture(std::uint32_t startMs = 1000) : clock(startMs) {}

    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
};

// Controllers A and B discovered; B then unplugged and seen gone by a command.
struct PanelBGoneFixture : LinkFixture {
    PanelBGoneFixture()
    {
        bus.AddController("Model A", "Serial A");
        bus.AddController("Model B", "Serial B");
        DiscoverPanels(panels, link, &OWNER_TAG);
        bus.Unplug(1);
        SendOutputOn(panels[1], 10);
    }

    static constexpr int OWNER_TAG = 0;
    CReror panels[4]{CReror(link), CReror(link), CReror(link), CReror(link)};
};
