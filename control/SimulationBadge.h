#pragma once

#include <span>
#include <string>

#include "OperatorText.h"

class CReror;
enum class LinkState;

// The main window's standing sign under the logo, in this order: all panels
// in Demo Mode; an offered panel that does not answer or is gone; a run
// journal that could not be written; the panel shown, whose controller
// failed to set up while panel A is live. Otherwise no sign. The texts are
// in the operator's language.
struct SimulationBadge {
    bool shown;
    std::string text;
    std::string toolTip;
};

constexpr const char* DEMO_MODE_BADGE = QT_TRANSLATE_NOOP("Verrin", "Demo Mode");
constexpr const char* DEMO_MODE_BADGE_TIP = QT_TRANSLATE_NOOP(
    "Verrin", "No Orvex Reror controller was found: the panels are simulated and nothing is sent to any light.");
constexpr const char* SIMULATED_PANEL_BADGE = QT_TRANSLATE_NOOP("Verrin", "Simulated Panel");
constexpr const char* SIMULATED_PANEL_BADGE_TIP = QT_TRANSLATE_NOOP(
    "Verrin", "This panel's controller could not be set up: the panel is simulated and nothing is sent to it.");
constexpr const char* JOURNAL_PROBLEM_BADGE = QT_TRANSLATE_NOOP("Verrin", "Run journal not written");

// `offered` panels A.. are on offer; `shown` is the selected one.
SimulationBadge BadgeFor(std::span<const CReror, 4> panels, int offered, int shown,
                         const std::string& journalProblem);

// What a panel's selector says of its link, with the time it was lost
// ("14:03:12") in the operator's language; empty for a live panel.
// `otherSerial`: a controller found in a gone panel's place and not taken.
std::string PanelLinkTip(LinkState state, const std::string& since, const std::string& otherSerial = {});
