#pragma once

class CReror;

// The main window's standing sign that the panel shown drives no light: all
// panels in Demo Mode, or one panel whose controller failed to set up while
// panel A is live. A live panel shows no sign.
struct SimulationBadge {
    bool shown;
    const char* text;
    const char* toolTip;
};

constexpr const char* DEMO_MODE_BADGE = "Demo Mode";
constexpr const char* DEMO_MODE_BADGE_TIP =
    "No Orvex Reror controller was found: the panels are simulated and nothing is sent to any light.";
constexpr const char* SIMULATED_PANEL_BADGE = "Simulated Panel";
constexpr const char* SIMULATED_PANEL_BADGE_TIP =
    "This panel's controller could not be set up: the panel is simulated and nothing is sent to it.";

SimulationBadge BadgeFor(const CReror& shown, const CReror& panelA);
