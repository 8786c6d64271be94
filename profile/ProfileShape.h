#pragma once

#include <string>

#include "OperatorText.h"

// A profile has no magic number, so its length is the one sign of what a file
// holds: a file written as a profile is a whole number of 24-byte steps.
// A file that is not is more likely something else named *.profile (a shell
// start-up file, another program's settings) than a damaged profile.

// False only for a regular file not named *.csv whose size is not a multiple of 24 bytes; a
// file that cannot be examined or is too large to open is left for the
// reader to report.
bool LooksLikeProfile(const std::string& path);

// The question asked before such a file replaces the step list.
constexpr const char* MSG_LOAD_NON_PROFILE =
    QT_TRANSLATE_NOOP("Verrin", "This file does not look like a profile. Load it anyway?");
