#pragma once

#include "OperatorText.h"

// The texts of the boxes about operator files that profiles and pot value
// files share; the system's reason follows them (WithReason, FileStatus.h).
constexpr const char* MSG_FILE_NOT_OPENED = QT_TRANSLATE_NOOP("Verrin", "File could not be opened.");
constexpr const char* MSG_NOT_A_REGULAR_FILE = QT_TRANSLATE_NOOP("Verrin", "The file is not a regular file.");
