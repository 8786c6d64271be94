/*
 * Sends the output-on and output-off commands to the panel, each waiting up to COMMAND_TIMEOUT_MS.
 */
#include "OutputCommands.h"

#include "CReror.h"
#include "Opcodes.h"

std::int32_t SwitchOutputOn(CReror& panel, std::uint8_t level)
{
    panel.m_outputOn = true;
    panel.m_outputLevel = level;
    const std::uint8_t bytes[] = {CMD_OUTPUT_ON, level};
    return panel.Transact(bytes, sizeof bytes, COMMAND_TIMEOUT_MS);
}

std::int32_t SwitchOutputOff(CReror& panel)
{
    // Switching off leaves m_outputLevel as it was, so the last level stays recorded.
    panel.m_outputOn = false;
    const std::uint8_t bytes[] = {CMD_OUTPUT_OFF};
    return panel.Transact(bytes, sizeof bytes, COMMAND_TIMEOUT_MS);
}
