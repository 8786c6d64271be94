/*
 * Sends commands to one panel controller and reads its answers, turning each outcome into a link
 * status and, through Noted, into the record's link state. Every public operation first finishes
 * posted commands, so the controller sees commands in order. On a simulated record it then returns
 * LINK_OK without touching the wire. An exchange flushes the receive queue, writes the command,
 * waits on the tick counter in AwaitBytes, then reads a fixed-size reply or a one-byte
 * acknowledgement.
 */
#include "CReror.h"

#include <cstring>
#include <vector>

#include "ByteOrder.h"
#include "Opcodes.h"

CReror::CReror(const RerorLink& link)
    : m_open(false),
      m_simulated(true),
      m_deviceCount(0),
      m_outputOn(false),
      m_outputLevel(0),
      m_link(link)
{
}

// A Stop's panels-off posted just before the window closes still reaches the
// controllers.
CReror::~CReror()
{
    FinishPosted();
}

void CReror::Flush()
{
    m_connection->FlushReceive();
}

void CReror::WriteIgnoringStatus(const void* bytes, std::size_t count)
{
    m_connection->Write({static_cast<const std::uint8_t*>(bytes), count});
}

// Waits until `count` bytes are queued or the deadline `start` + `timeoutMs`
// passes. The transport sleeps until input arrives, so the wait takes an
// answer as soon as it is there without holding the processor. A fresh clock
// reading after the wait decides: bytes that came at or after the deadline
// are late.
// Every operation's status on a live record tells how the link stands.
LinkStatus CReror::Noted(LinkStatus status)
{
    // Vanishing outranks the status: a connection the transport reports vanished is gone even when
    // the command was acknowledged. Otherwise 13 and 127 mean not answering, any other failure
    // means gone, and LINK_OK means live.
    LinkState now = LinkState::Live;
    if (m_connection && m_connection->Vanished())
        now = LinkState::Gone;
    else if (status == LINK_TIMEOUT || status == LINK_BAD_ACK)
        now = LinkState::NotAnswering;
    else if (status != LINK_OK)
        now = LinkState::Gone;
    SetLinkState(now, status);
    return status;
}

void CReror::NoteIfVanished()
{
    if (!m_simulated && m_connection && m_connection->Vanished())
        SetLinkState(LinkState::Gone, LinkStatusOf(TransportStatus::Gone));
}

void CReror::SetLinkState(LinkState state, LinkStatus cause)
{
    // Only a change is recorded. A repeated time-out neither calls the listener again nor
    // overwrites the cause, and a return to live stores LINK_OK as the cause.
    if (state == m_linkState)
        return;
    m_linkState = state;
    m_lastFailure = cause;
    if (m_onLinkChange)
        m_onLinkChange();
}

// Each pass waits only for the time left. With start 0xFFFFFFF0, timeout 100 and now 0x00000010,
// the elapsed time is 32 across the wrap, so the transport gets 68 ms. A wake with too few bytes
// loops and waits again.
bool CReror::AwaitBytes(std::size_t count, std::uint32_t start, std::uint32_t timeoutMs)
{
    for (;;) {
        const std::uint32_t now = m_link.clock.NowMs();
        if (DeadlinePassed(start, timeoutMs, now))
            break;
        std::size_t waiting = 0;
        if (m_connection->WaitForInput(count, timeoutMs - ElapsedMs(start, now), waiting) != TransportStatus::Ok)
            return false;  // the connection is gone: nothing more will arrive
        if (waiting >= count)
            break;
    }
    return !DeadlinePassed(start, timeoutMs, m_link.clock.NowMs());
}

bool CReror::ReadExactly(std::span<std::uint8_t> into)
{
    std::size_t got = 0;
    // A short read fails just like a transport error, so callers treat a partial reply like a
    // missing one.
    return m_connection->Read(into, got) == TransportStatus::Ok && got == into.size();
}

LinkStatus CReror::SendAndAwaitAck(std::span<const std::uint8_t> bytes, std::uint32_t timeoutMs)
{
    // Stale bytes, such as an earlier Resync reply, are dropped first, so the byte read next is
    // this command's answer.
    Flush();
    const TransportStatus status = m_connection->Write(bytes);
    if (status != TransportStatus::Ok)
        return LinkStatusOf(status);
    // The deadline starts after the write, so a slow write does not eat into the acknowledgement's
    // time.
    if (!AwaitBytes(1, m_link.clock.NowMs(), timeoutMs))
        return LINK_TIMEOUT;
    std::uint8_t answer = 0;
    if (!ReadExactly({&answer, 1}))
        return LINK_TIMEOUT;
    return answer == ACK ? LINK_OK : LINK_BAD_ACK;
}

LinkStatus CReror::Transact(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t timeoutMs)
{
    FinishPosted();
    if (m_simulated)
        return LINK_OK;
    return Noted(SendAndAwaitAck({bytes, count}, timeoutMs));
}

LinkStatus CReror::SendPots(std::uint8_t opcode, const std::uint8_t (&values)[25], std::uint32_t timeoutMs)
{
    std::uint8_t message[1 + POT_COUNT];
    // The opcode and the values share one buffer, so they go out in one write and are answered by
    // one acknowledgement.
    message[0] = opcode;
    std::memcpy(message + 1, values, POT_COUNT);
    return Transact(message, sizeof message, timeoutMs);
}

LinkStatus CReror::WritePots(const std::uint8_t (&values)[25])
{
    return SendPots(CMD_WRITE_POTS, values, COMMAND_TIMEOUT_MS);
}

LinkStatus CReror::BurnPots(const std::uint8_t (&values)[25])
{
    return SendPots(CMD_BURN_POTS, values, BURN_POTS_TIMEOUT_MS);
}

LinkStatus CReror::ReadConfig()
{
    FinishPosted();
    if (m_simulated)
        return LINK_OK;
    return Noted(ReadConfigReply());
}

// The read itself, leaving the link state alone.
LinkStatus CReror::ReadConfigReply()
{
    // Unlike SendAndAwaitAck, the deadline here starts before the flush and the write, so the
    // whole exchange shares READ_TIMEOUT_MS.
    const std::uint32_t start = m_link.clock.NowMs();
    Flush();
    WriteIgnoringStatus(&CMD_READ_CONFIG, 1);
    if (!AwaitBytes(REROR_CONFIG_SIZE, start, READ_TIMEOUT_MS))
        return LINK_TIMEOUT;

    // The reply is taken field by field into a copy, so that a read that
    // breaks off half-way leaves the record as it was.
    RerorConfig reply = m_config;
    std::size_t read = 0;
    // Each field is read separately and only the total byte count is checked afterwards; the field
    // order matches WriteConfig and ConfigImage.
    auto take = [&](void* field, std::size_t size) {
        std::size_t got = 0;
        m_connection->Read({static_cast<std::uint8_t*>(field), size}, got);
        read += got;
    };
    take(&reply.opaqueByte, 1);
    take(&reply.triggerArmed, 1);
    take(&reply.triggerLevel, 1);
    take(&reply.powerOnEnabled, 1);
    take(&reply.powerOnLevel, 1);
    take(&reply.maxPwm, 1);
    take(&reply.maxTemp, 1);
    for (float* coefficient : {&reply.coeffA, &reply.coeffB, &reply.coeffC}) {
        std::uint8_t bytes[4] = {};
        take(bytes, 4);
        *coefficient = FloatFromBytes(bytes);
    }
    take(reply.rerorSerial.data(), 8);
    if (read != REROR_CONFIG_SIZE)
        return LINK_TIMEOUT;
    m_config = reply;
    return LINK_OK;
}

LinkStatus CReror::WriteConfig()
{
    FinishPosted();
    if (m_simulated)
        return LINK_OK;
    Flush();
    WriteIgnoringStatus(&CMD_WRITE_CONFIG, 1);
    // The opcode, the seven byte fields and the three coefficients are written without checking;
    // only the serial's write and the acknowledgement after it decide the status.
    WriteIgnoringStatus(&m_config.opaqueByte, 1);
    WriteIgnoringStatus(&m_config.triggerArmed, 1);
    WriteIgnoringStatus(&m_config.triggerLevel, 1);
    WriteIgnoringStatus(&m_config.powerOnEnabled, 1);
    WriteIgnoringStatus(&m_config.powerOnLevel, 1);
    WriteIgnoringStatus(&m_config.maxPwm, 1);
    WriteIgnoringStatus(&m_config.maxTemp, 1);
    for (const float coefficient : {m_config.coeffA, m_config.coeffB, m_config.coeffC})
        WriteIgnoringStatus(FloatBytes(coefficient).data(), 4);
    const auto* serial = reinterpret_cast<const std::uint8_t*>(m_config.rerorSerial.data());
    // SendAndAwaitAck flushes only received bytes, so the fields already written stay queued ahead
    // of the serial.
    return Noted(SendAndAwaitAck({serial, m_config.rerorSerial.size()}, WRITE_CONFIG_TIMEOUT_MS));
}

LinkStatus CReror::ReadPot(std::uint8_t index, std::uint8_t& volatileValue, std::uint8_t& nonVolatileValue)
{
    FinishPosted();
    const std::uint32_t start = m_link.clock.NowMs();
    if (m_simulated) {
        volatileValue = 128;
        nonVolatileValue = 255;
        return LINK_OK;
    }
    Flush();
    const std::uint8_t command[2] = {CMD_READ_POT, index};
    WriteIgnoringStatus(command, sizeof command);
    // Time-outs and short reads both become LINK_TIMEOUT and pass through Noted, so the link is
    // marked not answering.
    if (!AwaitBytes(POT_REPLY_SIZE, start, READ_TIMEOUT_MS))
        return Noted(LINK_TIMEOUT);
    std::uint8_t reply[POT_REPLY_SIZE];
    if (!ReadExactly(reply))
        return Noted(LINK_TIMEOUT);
    volatileValue = reply[0];
    nonVolatileValue = reply[1];
    return Noted(LINK_OK);
}

LinkStatus CReror::ReadPots(std::uint8_t (&values)[50])
{
    FinishPosted();
    const std::uint32_t start = m_link.clock.NowMs();
    if (m_simulated) {
        std::memset(values, 128, sizeof values);
        return LINK_OK;
    }
    Flush();
    WriteIgnoringStatus(&CMD_READ_POTS, 1);
    if (!AwaitBytes(POTS_REPLY_SIZE, start, READ_TIMEOUT_MS))
        return Noted(LINK_TIMEOUT);
    std::uint8_t reply[POTS_REPLY_SIZE];
    if (!ReadExactly(reply))
        return Noted(LINK_TIMEOUT);
    std::memcpy(values, reply, sizeof values);
    return Noted(LINK_OK);
}

LinkStatus CReror::Resync()
{
    FinishPosted();
    const std::uint32_t start = m_link.clock.NowMs();
    if (m_simulated)
        return LINK_OK;
    Flush();
    // Resync only checks that RESYNC_REPLY_SIZE bytes arrive in time; their content is never read.
    WriteIgnoringStatus(&CMD_RESYNC, 1);
    // The reply is left in the queue; the next operation's flush discards it.
    return Noted(AwaitBytes(RESYNC_REPLY_SIZE, start, READ_TIMEOUT_MS) ? LINK_OK : LINK_TIMEOUT);
}
