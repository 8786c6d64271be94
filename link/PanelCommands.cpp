#include "PanelCommands.h"

#include "Opcodes.h"

namespace {

std::int32_t Send(CReror& panel, std::uint8_t opcode)
{
    const std::uint8_t bytes[] = {opcode};
    return panel.Transact(bytes, 1, COMMAND_TIMEOUT_MS);
}

std::int32_t Send(CReror& panel, std::uint8_t opcode, std::uint8_t level)
{
    const std::uint8_t bytes[] = {opcode, level};
    return panel.Transact(bytes, 2, COMMAND_TIMEOUT_MS);
}

}  // namespace

std::int32_t SendOutputOn(CReror& panel, std::uint8_t level)
{
    panel.m_outputOn = true;
    panel.m_outputLevel = level;
    return Send(panel, CMD_OUTPUT_ON, level);
}

std::int32_t SendOutputOff(CReror& panel)
{
    panel.m_outputOn = false;
    return Send(panel, CMD_OUTPUT_OFF);
}

std::int32_t SendArmTrigger(CReror& panel, std::uint8_t level)
{
    panel.m_config.triggerArmed = 1;
    panel.m_config.triggerLevel = level;
    return Send(panel, CMD_ARM_TRIGGER, level);
}

std::int32_t SendTriggerOff(CReror& panel)
{
    panel.m_config.triggerArmed = 0;
    return Send(panel, CMD_TRIGGER_OFF);
}

std::int32_t SendPowerOn(CReror& panel, std::uint8_t level)
{
    panel.m_config.powerOnEnabled = 1;
    panel.m_config.powerOnLevel = level;
    return Send(panel, CMD_SET_POWER_ON, level);
}

std::int32_t SendPowerOnOff(CReror& panel)
{
    panel.m_config.powerOnEnabled = 0;
    return Send(panel, CMD_POWER_ON_OFF);
}
