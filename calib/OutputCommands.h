#pragma once

#include <cstdint>

class CReror;

// The panel's output driven at a raw level, mirror first; each returns the link status.
std::int32_t SwitchOutputOn(CReror& panel, std::uint8_t level);
std::int32_t SwitchOutputOff(CReror& panel);
