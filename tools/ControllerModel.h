#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Transport.h"
#include "RerorConfig.h"

struct PotWipers {
    std::uint8_t volatileValue = 128;
    std::uint8_t nonVolatileValue = 128;
};

// Faults a controller can be told to show.
struct ControllerFaults {
    // Opcodes that go unanswered, each with the number of times it stays
    // silent (SILENT_ALWAYS for every time).
    std::map<std::uint8_t, int> silent;
    bool silentToAll = false;
    // Acknowledgements carry this byte instead of 0x7F when set nonzero.
    std::uint8_t ackByte = 0;
    // Fixed-size replies lose this many bytes from their end.
    int shortReplyBy = 0;
    // Answers arrive this many milliseconds after the command.
    std::uint32_t replyDelayMs = 0;
    // Other than Ok: the transport refuses writes with this status.
    TransportStatus writeStatus = TransportStatus::Ok;
    // Other than Ok: opening fails with this status at that step.
    TransportStatus openStatus = TransportStatus::Ok;
    TransportStatus baudRateStatus = TransportStatus::Ok;
    TransportStatus lineSettingsStatus = TransportStatus::Ok;  // data bits, parity, stop bits
    TransportStatus flowControlStatus = TransportStatus::Ok;
    // The controller does not give this identity string.
    bool descriptionMissing = false;
    bool serialMissing = false;
    // When set, answers every complete command in place of the controller.
    std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& command)> hostileAnswer;
};

constexpr int SILENT_ALWAYS = -1;

// A panel controller as the host sees it over the wire: it takes command bytes
// and produces the answer bytes. Commands may arrive split over several writes.
class ControllerModel {
public:
    ControllerModel(std::string description, std::string serial);

    // Takes bytes from the host; returns the bytes the controller answers with.
    std::vector<std::uint8_t> Receive(const std::uint8_t* data, std::size_t count);

    std::string description;
    std::string serial;
    RerorConfig config;
    std::array<PotWipers, 25> pots;
    bool outputOn = false;
    std::uint8_t outputLevel = 0;
    ControllerFaults faults;

    // Every byte the host sent, and the complete commands in order.
    std::vector<std::uint8_t> received;
    std::vector<std::vector<std::uint8_t>> commands;

private:
    std::vector<std::uint8_t> Execute(const std::vector<std::uint8_t>& command);
    bool StaysSilent(std::uint8_t opcode);
    std::vector<std::uint8_t> Ack() const;
    std::vector<std::uint8_t> Reply(std::vector<std::uint8_t> bytes) const;

    std::vector<std::uint8_t> m_pending;
};

// Number of bytes of the command an opcode starts, opcode included; 0 for a
// byte that starts no command.
int CommandLength(std::uint8_t opcode);
