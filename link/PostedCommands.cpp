// The panel's commands that do not hold the caller. They keep the order and
// the bytes of Transact; only the wait for the acknowledgement is left to the
// transport's event loop, so a controller that does not answer holds up
// nothing but its own later commands.

#include "CReror.h"

#include <utility>

#include "Opcodes.h"

void CReror::Post(std::span<const std::uint8_t> bytes, std::uint32_t timeoutMs, Done done)
{
    if (m_simulated) {
        if (done)
            done(LINK_OK);
        return;
    }
    if (m_awaitingPosted)
        m_connection->EndWaitIfDue();
    m_posted.push_back({{bytes.begin(), bytes.end()}, timeoutMs, std::move(done)});
    SendPosted();
}

// Sends the front command unless one is on the wire already. A command that
// ends at once (a refused write, a transport that waits in place) has
// started the next one by the time its wait returns.
void CReror::SendPosted()
{
    while (!m_awaitingPosted && !m_posted.empty()) {
        const PostedCommand& command = m_posted.front();
        m_connection->FlushReceive();
        const TransportStatus written = m_connection->Write(command.bytes);
        if (written != TransportStatus::Ok) {
            EndPosted(LinkStatusOf(written));
            continue;
        }
        m_awaitingPosted = true;
        m_postedSentAt = m_link.clock.NowMs();
        AwaitPostedAnswer(command.timeoutMs);
    }
}

void CReror::AwaitPostedAnswer(std::uint32_t timeoutMs)
{
    m_connection->WaitForInputLater(
        1, timeoutMs, [this](TransportStatus status, std::size_t waiting) { PostedWaitEnded(status, waiting); });
}

// As in Transact, a fresh clock reading decides: an answer at or after the
// deadline is late. A wait that the transport ended a little before the
// deadline on its own clock waits on for the rest.
void CReror::PostedWaitEnded(TransportStatus status, std::size_t waiting)
{
    if (status != TransportStatus::Ok)
        return EndPosted(LINK_TIMEOUT);  // the connection is gone: nothing more will arrive
    const std::uint32_t timeoutMs = m_posted.front().timeoutMs;
    const std::uint32_t now = m_link.clock.NowMs();
    if (DeadlinePassed(m_postedSentAt, timeoutMs, now))
        return EndPosted(LINK_TIMEOUT);
    if (waiting == 0)
        return AwaitPostedAnswer(timeoutMs - ElapsedMs(m_postedSentAt, now));
    std::uint8_t answer = 0;
    if (!ReadExactly({&answer, 1}))
        return EndPosted(LINK_TIMEOUT);
    EndPosted(answer == ACK ? LINK_OK : LINK_BAD_ACK);
}

void CReror::EndPosted(LinkStatus status)
{
    Done done = std::move(m_posted.front().done);
    m_posted.pop_front();
    m_awaitingPosted = false;
    Noted(status);
    if (done)
        done(status);
    SendPosted();
}

void CReror::FinishPosted()
{
    while (!m_posted.empty()) {
        if (m_awaitingPosted)
            m_connection->FinishWaiting();
        else
            SendPosted();
    }
}
