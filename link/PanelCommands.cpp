/*
 * Frames the output, trigger, power-on and pot commands to one panel. Each command is an opcode
 * byte with up to two argument bytes. The record's mirror fields are updated before each command
 * is sent. Synchronous sends go through Transact with the 250 ms time-out. The Post variants hand
 * the same frame to the panel's queue with a completion callback. SendMirror replays the mirror
 * through the same senders.
 */
#include "PanelCommands.h"

#include <utility>

#include "Opcodes.h"

namespace {

LinkStatus Send(CReror& panel, std::uint8_t opcode)
{
    const std::uint8_t bytes[] = {opcode};
    // Each overload passes its exact frame length: 1, 2 or 3 bytes.
    return panel.Transact(bytes, 1, COMMAND_TIMEOUT_MS);
}

LinkStatus Send(CReror& panel, std::uint8_t opcode, std::uint8_t level)
{
    const std::uint8_t bytes[] = {opcode, level};
    return panel.Transact(bytes, 2, COMMAND_TIMEOUT_MS);
}

LinkStatus Send(CReror& panel, std::uint8_t opcode, std::uint8_t pot, std::uint8_t value)
{
    const std::uint8_t bytes[] = {opcode, pot, value};
    return panel.Transact(bytes, 3, COMMAND_TIMEOUT_MS);
}

}  // namespace

LinkStatus SendOutputOn(CReror& panel, std::uint8_t level)
{
    // The level is kept even if the send fails, so a later SendMirror sends the level last asked
    // for.
    panel.m_outputOn = true;
    panel.m_outputLevel = level;
    return Send(panel, CMD_OUTPUT_ON, level);
}

LinkStatus SendOutputOff(CReror& panel)
{
    panel.m_outputOn = false;
    return Send(panel, CMD_OUTPUT_OFF);
}

void PostOutputOn(CReror& panel, std::uint8_t level, CReror::Done done)
{
    panel.m_outputOn = true;
    panel.m_outputLevel = level;
    const std::uint8_t bytes[] = {CMD_OUTPUT_ON, level};
    // The frame matches SendOutputOn's; only the delivery differs.
    panel.Post(bytes, COMMAND_TIMEOUT_MS, std::move(done));
}

void PostOutputOff(CReror& panel, CReror::Done done)
{
    // The level is left as it was, so turning the output back on through the mirror restores the
    // last level.
    panel.m_outputOn = false;
    const std::uint8_t bytes[] = {CMD_OUTPUT_OFF};
    panel.Post(bytes, COMMAND_TIMEOUT_MS, std::move(done));
}

LinkStatus SendArmTrigger(CReror& panel, std::uint8_t level)
{
    panel.m_config.triggerArmed = 1;
    panel.m_config.triggerLevel = level;
    return Send(panel, CMD_ARM_TRIGGER, level);
}

LinkStatus SendTriggerOff(CReror& panel)
{
    panel.m_config.triggerArmed = 0;
    return Send(panel, CMD_TRIGGER_OFF);
}

LinkStatus SendPowerOn(CReror& panel, std::uint8_t level)
{
    panel.m_config.powerOnEnabled = 1;
    panel.m_config.powerOnLevel = level;
    return Send(panel, CMD_SET_POWER_ON, level);
}

LinkStatus SendPowerOnOff(CReror& panel)
{
    panel.m_config.powerOnEnabled = 0;
    return Send(panel, CMD_POWER_ON_OFF);
}

LinkStatus SendSetPot(CReror& panel, std::uint8_t pot, std::uint8_t value)
{
    // Pot commands write no record fields, so SendMirror never replays wiper values.
    return Send(panel, CMD_SET_POT, pot, value);
}

LinkStatus SendBurnPot(CReror& panel, std::uint8_t pot, std::uint8_t value)
{
    return Send(panel, CMD_BURN_POT, pot, value);
}

LinkStatus SendMirror(CReror& panel)
{
    // Replaying through the same senders writes each mirror field again with its own value, so the
    // record is unchanged.
    LinkStatus status = panel.m_outputOn ? SendOutputOn(panel, panel.m_outputLevel) : SendOutputOff(panel);
    if (status != LINK_OK)
        return status;
    const RerorConfig& mirror = panel.m_config;
    // The trigger and power-on commands are sent only after the earlier ones succeed. If one
    // fails, later fields stay on the controller as they were.
    status = mirror.triggerArmed != 0 ? SendArmTrigger(panel, mirror.triggerLevel) : SendTriggerOff(panel);
    if (status != LINK_OK)
        return status;
    return mirror.powerOnEnabled != 0 ? SendPowerOn(panel, mirror.powerOnLevel) : SendPowerOnOff(panel);
}
