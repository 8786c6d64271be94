/*
 * Carries out the console's pot commands on the panel and keeps the shared pot table in step with
 * it. Sends go through SendWithRecovery with a per-command allowance; failures become message
 * boxes through the context, and only WriteAllVolatile's status and BurnAll's elapsed time are
 * returned.
 */
#include "PotCommands.h"

#include <algorithm>

#include "CReror.h"
#include "ConsoleMessages.h"
#include "PanelCommands.h"
#include "Recovery.h"

namespace {

constexpr std::uint8_t DEFAULT_WIPER = 128;
constexpr int SINGLE_POT_RESYNCS = 1;
constexpr int ALL_POTS_RESYNCS = 2;
constexpr int BURN_ALL_RESYNCS = 1;

}  // namespace

void PotCommands::ReadAllOrDefault()
{
    if (m_context.panel.ReadPots(m_table.wipers) == LINK_OK)
        return;
    m_context.Show(MSG_INITIAL_READ_FAILED);
    std::fill(std::begin(m_table.wipers), std::end(m_table.wipers), DEFAULT_WIPER);
}

void PotCommands::SetPot(std::uint8_t pot, std::uint8_t value)
{
    WriteOnePot(CMD_SET_POT, pot, value);
}

void PotCommands::BurnPot(std::uint8_t pot, std::uint8_t value)
{
    WriteOnePot(CMD_BURN_POT, pot, value);
}

void PotCommands::WriteOnePot(std::uint8_t opcode, std::uint8_t pot, std::uint8_t value)
{
    CReror& panel = m_context.panel;

    // Set and burn share one path; only the send and the wiper compared on read-back differ.
    const auto send = opcode == CMD_SET_POT ? SendSetPot : SendBurnPot;
    const LinkStatus sent = SendWithRecovery(panel, SINGLE_POT_RESYNCS, [&] { return send(panel, pot, value); });
    if (sent != LINK_OK)
        m_context.Show(FailureDuringSet(sent));

    // The read-back runs even after a failed send, writing straight into this pot's two cells, so
    // the table shows what the device now holds.
    const LinkStatus read = SendWithRecovery(panel, SINGLE_POT_RESYNCS, [&] {
        return panel.ReadPot(pot, m_table.Volatile(pot), m_table.NonVolatile(pot));
    });
    if (read != LINK_OK) {
        m_context.Show(FailureDuringRead(read));
        return;
    }

    // A set is checked against the volatile wiper and a burn against the non-volatile one; burning
    // into pot 3 compares wipers[7].
    const std::uint8_t readBack = opcode == CMD_SET_POT ? m_table.Volatile(pot) : m_table.NonVolatile(pot);
    if (readBack != value)
        m_context.Show(ReadWriteMismatch(readBack, value));
}

std::optional<WiperPair> PotCommands::ReadPot(std::uint8_t pot)
{
    WiperPair wipers;
    if (m_context.panel.ReadPot(pot, wipers.volatileValue, wipers.nonVolatileValue) != LINK_OK) {
        m_context.Show(MSG_POT_READ_FAILED);
        return std::nullopt;
    }
    return wipers;
}

LinkStatus PotCommands::WriteAllVolatile(const std::uint8_t (&values)[POT_COUNT])
{
    CReror& panel = m_context.panel;
    const LinkStatus status = SendWithRecovery(panel, ALL_POTS_RESYNCS, [&] { return panel.WritePots(values); });
    if (status != LINK_OK)
        m_context.Show(MSG_SEND_ALL_FAILED);
    return status;
}

void PotCommands::SetAll(std::uint8_t value)
{
    std::uint8_t values[POT_COUNT];
    std::fill(std::begin(values), std::end(values), value);
    // The send's status goes unchecked here, since WriteAllVolatile has already shown its box, and
    // the table is read back either way.
    WriteAllVolatile(values);
    if (m_context.panel.ReadPots(m_table.wipers) != LINK_OK)
        m_context.Show(MSG_READ_ALL_TIMEOUT);
}

std::uint32_t PotCommands::BurnAll()
{
    CReror& panel = m_context.panel;
    std::uint8_t values[POT_COUNT];
    // The table's volatile half is burned, so the values are those last read or set, not a fresh
    // read of the device.
    for (int pot = 0; pot < POT_COUNT; ++pot)
        values[pot] = m_table.Volatile(pot);

    const std::uint32_t start = m_context.clock.NowMs();
    if (SendWithRecovery(panel, BURN_ALL_RESYNCS, [&] { return panel.BurnPots(values); }) != LINK_OK)
        m_context.Show(MSG_BURN_ALL_FAILED);
    return ElapsedMs(start, m_context.clock.NowMs());
}

void PotCommands::ReportBurnTime(std::uint32_t elapsedMs)
{
    m_context.Show(PotsBurnedIn(elapsedMs), CAPTION_POTS_BURNED);
}

void PotCommands::LoadPots(const std::uint8_t (&values)[POT_COUNT])
{
    WriteAllVolatile(values);
    // Unlike SetAll, a failed read-back here shows no box.
    m_context.panel.ReadPots(m_table.wipers);
}
