#pragma once

#include "ConsoleContext.h"

// Writes the panel's configuration block as it stands and reports the outcome
// in one box: the time the write took, or the failure.
void SendConfig(const ConsoleContext& context);

// Reads the configuration block into the panel's record; on failure says so
// and returns false, leaving the record as it was.
bool RefreshConfig(const ConsoleContext& context);
