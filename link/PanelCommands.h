#pragma once

#include <cstdint>

#include "CReror.h"

// The output, trigger and power-on commands to one panel. Each first writes
// the record's mirror fields, then sends with the 250 ms acknowledgement
// time-out, and returns the link status; a failure does not roll the record back.
LinkStatus SendOutputOn(CReror& panel, std::uint8_t level);
LinkStatus SendOutputOff(CReror& panel);
LinkStatus SendArmTrigger(CReror& panel, std::uint8_t level);
LinkStatus SendTriggerOff(CReror& panel);
LinkStatus SendPowerOn(CReror& panel, std::uint8_t level);
LinkStatus SendPowerOnOff(CReror& panel);

// Sends what the record's mirror holds, for a controller set up again: the
// output on at its level or off, the trigger armed at its intensity or off,
// the power-on intensity or off. Stops at the first failure and returns it.
LinkStatus SendMirror(CReror& panel);

// The output commands as a profile run sends them: the mirror fields are
// written at once, the command is posted (CReror::Post), and `done` hears its
// status.
void PostOutputOn(CReror& panel, std::uint8_t level, CReror::Done done = {});
void PostOutputOff(CReror& panel, CReror::Done done = {});

// One pot's volatile wiper (set) or non-volatile wiper (burn); `pot` is 0 to
// 24 on the wire. The record keeps no mirror of the wipers.
LinkStatus SendSetPot(CReror& panel, std::uint8_t pot, std::uint8_t value);
LinkStatus SendBurnPot(CReror& panel, std::uint8_t pot, std::uint8_t value);
