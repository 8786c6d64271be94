#pragma once

#include <string>
#include <string_view>

#include "Transport.h"

// The box for a controller other than panel A's that could not be set up
// while panel A drives real light: discovery's sentence for the failure,
// then which panel and port stay simulated, and the system's reason where
// it gave one; in the operator's language.
std::string SimulatedPanelText(const char* failure, int panel, const std::string& port, const OpenRefusal& refusal);
