#pragma once

#include <cstdint>

#include "CReror.h"

// The output, trigger and power-on commands to one panel. Each first writes
// the record's mirror fields, then sends with the 250 ms acknowledgement
// time-out, and returns the link status; a failure does not roll the record back.
std::int32_t SendOutputOn(CReror& panel, std::uint8_t level);
std::int32_t SendOutputOff(CReror& panel);
std::int32_t SendArmTrigger(CReror& panel, std::uint8_t level);
std::int32_t SendTriggerOff(CReror& panel);
std::int32_t SendPowerOn(CReror& panel, std::uint8_t level);
std::int32_t SendPowerOnOff(CReror& panel);
