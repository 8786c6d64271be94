#pragma once

#include <cstdint>
#include <string>

#include "Bus.h"
#include "Clock.h"
#include "Prompts.h"
#include "RerorConfig.h"

// What a record needs from outside the program: the bus that reaches the
// controllers, the tick counter and the message boxes of discovery.
struct RerorLink {
    IBus& bus;
    IClock& clock;
    IPrompts& prompts;
};

// Everything the program knows about one panel controller.
class CReror {
public:
    explicit CReror(const RerorLink& link);
    ~CReror();
    CReror(const CReror&) = delete;
    CReror& operator=(const CReror&) = delete;

    // Command transactions; each returns a link status (0, 13, 127 or a bus status).
    std::int32_t Transact(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t timeoutMs);
    std::int32_t WritePots(const std::uint8_t (&values)[25]);
    std::int32_t BurnPots(const std::uint8_t (&values)[25]);
    std::int32_t ReadConfig();
    std::int32_t WriteConfig();
    std::int32_t ReadPot(std::uint8_t index, std::uint8_t& volatileValue, std::uint8_t& nonVolatileValue);
    std::int32_t ReadPots(std::uint8_t (&values)[50]);
    std::int32_t Resync();

    // Opening and link set-up.
    void OpenReror(std::uint32_t device);
    std::int32_t ConfigureLink();

    bool m_open;
    BusHandle m_handle;
    bool m_simulated;
    std::int32_t m_deviceCount;
    std::string m_model;
    std::string m_serial;
    RerorConfig m_config;
    bool m_outputOn;
    std::uint8_t m_outputLevel;

private:
    std::int32_t SendAndAwaitAck(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t timeoutMs);
    std::int32_t SendPots(std::uint8_t opcode, const std::uint8_t (&values)[25], std::uint32_t timeoutMs);
    bool AwaitBytes(std::uint32_t count, std::uint32_t start, std::uint32_t timeoutMs);
    void Flush();
    void WriteIgnoringStatus(const void* bytes, std::uint32_t count);
    void Fail(const char* text);
    void CloseConnection();

    const RerorLink m_link;
};

// Runs discovery over the main window's four records; `owner` owns the Demo Mode message.
void DiscoverPanels(CReror (&panels)[4], const RerorLink& link, WindowRef owner);

// Fills all four records with the fixed Demo Mode identities and settings.
void ApplyDemoMode(CReror (&panels)[4]);
