#pragma once

#include <array>
#include <cstdint>

#include "RerorConfig.h"

// The 27-byte wire image of a configuration block (the read-config reply and
// the write-config payload), coefficients little-endian.
using ConfigImageBytes = std::array<std::uint8_t, REROR_CONFIG_SIZE>;

ConfigImageBytes ConfigImage(const RerorConfig& config);
RerorConfig ConfigFromImage(const std::uint8_t* image);
