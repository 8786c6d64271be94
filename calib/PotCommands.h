#pragma once

#include <cstdint>
#include <optional>

#include "ConsoleContext.h"
#include "LinkStatus.h"
#include "PotTable.h"

// The console's pot commands, with their recoveries and messages. They keep
// the pot table in step with what the device reports; the cells are the
// dialog's business.
class PotCommands {
public:
    PotCommands(const ConsoleContext& context, PotTable& table) : m_context(context), m_table(table) {}

    // Fills the table from the device, or with 128 everywhere when that fails.
    void ReadAllOrDefault();

    // Sets (or burns) one wiper, reads the pot back into the table and
    // reports a read-back that differs from the value sent.
    void SetPot(std::uint8_t pot, std::uint8_t value);
    void BurnPot(std::uint8_t pot, std::uint8_t value);

    // Both wipers as the device holds them now, leaving the table alone.
    std::optional<WiperPair> ReadPot(std::uint8_t pot);

    // Sets every volatile wiper to value, then reads the table back.
    void SetAll(std::uint8_t value);

    // Burns the table's volatile wipers into the non-volatile ones and returns
    // the milliseconds it took, error box included.
    std::uint32_t BurnAll();
    void ReportBurnTime(std::uint32_t elapsedMs);

    // Sends a loaded set of volatile wipers, then reads the table back silently.
    void LoadPots(const std::uint8_t (&values)[POT_COUNT]);

private:
    void WriteOnePot(std::uint8_t opcode, std::uint8_t pot, std::uint8_t value);
    LinkStatus WriteAllVolatile(const std::uint8_t (&values)[POT_COUNT]);

    ConsoleContext m_context;
    PotTable& m_table;
};
