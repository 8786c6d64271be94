/*
 * Emulates a controller's command handling. Receive logs every incoming byte in received and
 * assembles commands, sized by CommandLength, in m_pending. It logs each complete command in
 * commands and passes it to Execute, and the replies of all commands completed in one call come
 * back together. Execute changes the model's output, config and pot wipers, then answers with an
 * acknowledgement or data bytes. The faults fields can replace an answer, silence it, swap the ack
 * byte or shorten a reply. m_pending carries a partly received command from one Receive call into
 * the next.
 */
#include "ControllerModel.h"

#include <algorithm>
#include <cstring>

#include "ConfigImage.h"
#include "Opcodes.h"

// Bytes a whole command takes, opcode included; 0 marks a byte that is not a known opcode.
int CommandLength(std::uint8_t opcode)
{
    switch (opcode) {
    case CMD_OUTPUT_OFF:
    case CMD_READ_CONFIG:
    case CMD_TRIGGER_OFF:
    case CMD_POWER_ON_OFF:
    case CMD_RESYNC:
    case CMD_READ_POTS:
        return 1;
    case CMD_OUTPUT_ON:
    case CMD_ARM_TRIGGER:
    case CMD_SET_POWER_ON:
    case CMD_READ_POT:
        return 2;
    case CMD_SET_POT:
    case CMD_BURN_POT:
        return 3;
    case CMD_WRITE_POTS:
    case CMD_BURN_POTS:
        return 1 + POT_COUNT;
    case CMD_WRITE_CONFIG:
        return 1 + static_cast<int>(REROR_CONFIG_SIZE);
    default:
        return 0;
    }
}

ControllerModel::ControllerModel(std::string description_, std::string serial_)
    : description(std::move(description_)), serial(std::move(serial_))
{
    config.maxPwm = 255;
    config.maxTemp = 100;
    config.coeffB = 1.0f;
    std::memcpy(config.rerorSerial.data(), "2000001", 7);
}

std::vector<std::uint8_t> ControllerModel::Receive(const std::uint8_t* data, std::size_t count)
{
    std::vector<std::uint8_t> answer;
    for (std::size_t i = 0; i < count; ++i) {
        received.push_back(data[i]);
        // Only a byte that would start a command is checked. Once a command is pending, every byte
        // is taken as its argument, whatever its value.
        if (m_pending.empty() && CommandLength(data[i]) == 0)
            continue;  // not an opcode: the controller skips it
        m_pending.push_back(data[i]);
        // Example: CMD_SET_POT takes 3 bytes, so its first two bytes wait here and the third
        // completes it, even across separate calls.
        if (static_cast<int>(m_pending.size()) < CommandLength(m_pending.front()))
            continue;
        commands.push_back(m_pending);
        const auto reply = Execute(m_pending);
        answer.insert(answer.end(), reply.begin(), reply.end());
        m_pending.clear();
    }
    return answer;
}

bool ControllerModel::StaysSilent(std::uint8_t opcode)
{
    if (faults.silentToAll)
        return true;
    // A count of 0, or no entry, lets the opcode answer. A positive count silences that many more
    // commands, one less each time. A negative count silences the opcode for good.
    auto it = faults.silent.find(opcode);
    if (it == faults.silent.end() || it->second == 0)
        return false;
    if (it->second > 0)
        --it->second;
    return true;
}

std::vector<std::uint8_t> ControllerModel::Ack() const
{
    // A nonzero ackByte replaces ACK in every acknowledgement.
    return {faults.ackByte != 0 ? faults.ackByte : ACK};
}

std::vector<std::uint8_t> ControllerModel::Reply(std::vector<std::uint8_t> bytes) const
{
    // Drops shortReplyBy bytes from the end, but never more than the reply holds. Example: 1 on a
    // two-byte pot reading leaves only the volatile wiper.
    const auto cut = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(faults.shortReplyBy));
    bytes.resize(bytes.size() - cut);
    return bytes;
}

std::vector<std::uint8_t> ControllerModel::Execute(const std::vector<std::uint8_t>& command)
{
    const std::uint8_t opcode = command[0];
    // This handler answers in the model's place: no state changes, and no silent count is used up.
    if (faults.hostileAnswer)
        return faults.hostileAnswer(command);
    if (StaysSilent(opcode))
        return {};
    switch (opcode) {
    case CMD_OUTPUT_ON:
        outputOn = true;
        outputLevel = command[1];
        return Ack();
    case CMD_OUTPUT_OFF:
        outputOn = false;
        return Ack();
    case CMD_READ_CONFIG: {
        const ConfigImageBytes image = ConfigImage(config);
        return Reply({image.begin(), image.end()});
    }
    case CMD_WRITE_CONFIG:
        config = ConfigFromImage(command.data() + 1);
        return Ack();
    case CMD_ARM_TRIGGER:
        config.triggerArmed = 1;
        config.triggerLevel = command[1];
        return Ack();
    case CMD_TRIGGER_OFF:
        config.triggerArmed = 0;
        return Ack();
    case CMD_SET_POT:
    case CMD_BURN_POT:
        // An out-of-range pot index changes nothing but is still acknowledged.
        if (command[1] < POT_COUNT) {
            auto& pot = pots[command[1]];
            (opcode == CMD_SET_POT ? pot.volatileValue : pot.nonVolatileValue) = command[2];
        }
        return Ack();
    case CMD_SET_POWER_ON:
        config.powerOnEnabled = 1;
        config.powerOnLevel = command[1];
        return Ack();
    case CMD_POWER_ON_OFF:
        config.powerOnEnabled = 0;
        return Ack();
    case CMD_RESYNC:
        return Reply(std::vector<std::uint8_t>(RESYNC_REPLY_SIZE, 0));
    case CMD_WRITE_POTS:
    case CMD_BURN_POTS:
        for (int i = 0; i < POT_COUNT; ++i)
            (opcode == CMD_WRITE_POTS ? pots[i].volatileValue : pots[i].nonVolatileValue) = command[1 + i];
        return Ack();
    case CMD_READ_POT: {
        // An out-of-range pot index reads as two zero bytes.
        const PotWipers pot = command[1] < POT_COUNT ? pots[command[1]] : PotWipers{0, 0};
        return Reply({pot.volatileValue, pot.nonVolatileValue});
    }
    case CMD_READ_POTS: {
        std::vector<std::uint8_t> image;
        for (const auto& pot : pots) {
            image.push_back(pot.volatileValue);
            image.push_back(pot.nonVolatileValue);
        }
        return Reply(image);
    }
    default:
        return {};
    }
}
