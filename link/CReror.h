#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Clock.h"
#include "LinkStatus.h"
#include "Prompts.h"
#include "RerorConfig.h"
#include "Transport.h"

// What a record needs from outside the program: the transport that reaches
// the controllers, the tick counter and the message boxes of discovery.
struct RerorLink {
    ITransport& transport;
    IClock& clock;
    IPrompts& prompts;
};

// How the link to a panel stands, as its latest command left it.
enum class LinkState {
    Live,          // the last command was acknowledged
    NotAnswering,  // the last command timed out (13) or was wrongly acknowledged (127)
    Gone,          // the controller vanished or the port failed
    Simulated,     // nothing is sent: Demo Mode, or a controller that could not be set up
};

// The word scripts read for a state: "live", "not-answering", "gone", "simulated".
constexpr const char* LinkStateName(LinkState state)
{
    switch (state) {
    case LinkState::NotAnswering: return "not-answering";
    case LinkState::Gone: return "gone";
    case LinkState::Simulated: return "simulated";
    case LinkState::Live: break;
    }
    return "live";
}

// Everything the program knows about one panel controller.
class CReror {
public:
    explicit CReror(const RerorLink& link);
    ~CReror();
    CReror(const CReror&) = delete;
    CReror& operator=(const CReror&) = delete;

    // Command transactions.
    LinkStatus Transact(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t timeoutMs);
    LinkStatus WritePots(const std::uint8_t (&values)[25]);
    LinkStatus BurnPots(const std::uint8_t (&values)[25]);
    LinkStatus ReadConfig();
    LinkStatus WriteConfig();
    LinkStatus ReadPot(std::uint8_t index, std::uint8_t& volatileValue, std::uint8_t& nonVolatileValue);
    LinkStatus ReadPots(std::uint8_t (&values)[50]);
    LinkStatus Resync();

    // A command that does not hold the caller: sent at once when nothing of
    // this panel's waits for an answer, otherwise as soon as the commands
    // posted before it are answered or timed out, so the controller sees them
    // in order, each acknowledged before the next, with the bytes and the
    // time-out Transact would use. `done`, when given, hears the link status,
    // from the event loop (or before Post returns when the answer is there at
    // once). The operations above finish what is posted before they begin.
    using Done = std::function<void(LinkStatus)>;
    void Post(std::span<const std::uint8_t> bytes, std::uint32_t timeoutMs, Done done = {});
    // Waits for every posted command to be answered or to time out.
    void FinishPosted();
    bool NothingPosted() const { return m_posted.empty(); }

    // Where the link stands; `onChange` (one listener) hears each change.
    LinkState State() const { return m_simulated ? LinkState::Simulated : m_linkState; }
    // The status that last changed the state: 13, 127 or the transport's code.
    LinkStatus LastFailure() const { return m_lastFailure; }
    void OnLinkChange(std::function<void()> onChange) { m_onLinkChange = std::move(onChange); }
    // A controller that vanished while nothing was sent to it makes the link
    // gone now rather than at the next command.
    void NoteIfVanished();

    // Opening and link set-up of controller `device` (counted from 0 in the
    // transport's order). The first form asks the transport for the list of
    // controllers (a scan of the system's ports) and counts them into
    // m_deviceCount; the second takes the identity a caller's own scan found.
    // `laterPanel`, this record's panel index, is given while panel A is
    // live: a failure then leaves only this panel simulated, and its box says
    // so rather than Demo Mode.
    void OpenReror(std::uint32_t device);
    void OpenReror(std::uint32_t device, const ControllerIdentity& identity,
                   std::optional<int> laterPanel = std::nullopt);

    // Sets a gone controller up again as controller `device` of the latest
    // enumeration: opened with its link settings, its identity strings taken
    // and its configuration read, as at start, but with no message box. Only
    // the controller that reports the serial number this record holds is
    // taken. When it is, the link is live again (its listener hears it); on
    // any failure the new port is closed and the record stays gone.
    enum class SetUp {
        Taken,
        NotOpened,    // not this controller, or its port would not open
        NotAnswered,  // opened, but its configuration could not be read
    };
    SetUp SetUpAgain(std::uint32_t device, const ControllerIdentity& identity);
    LinkStatus ConfigureLink(std::uint32_t device);

    bool m_open;
    std::unique_ptr<IConnection> m_connection;  // set while m_open
    bool m_simulated;
    std::int32_t m_deviceCount;  // as discovery counted them; 0 before
    std::string m_model;
    std::string m_serial;
    RerorConfig m_config;
    bool m_outputOn;
    std::uint8_t m_outputLevel;

private:
    LinkStatus ReadConfigReply();
    void SetLinkState(LinkState state, LinkStatus cause);
    LinkStatus SendAndAwaitAck(std::span<const std::uint8_t> bytes, std::uint32_t timeoutMs);
    LinkStatus SendPots(std::uint8_t opcode, const std::uint8_t (&values)[25], std::uint32_t timeoutMs);
    bool AwaitBytes(std::size_t count, std::uint32_t start, std::uint32_t timeoutMs);
    bool ReadExactly(std::span<std::uint8_t> into);
    void Flush();
    void WriteIgnoringStatus(const void* bytes, std::size_t count);
    void Fail(const std::string& text);
    LinkStatus Noted(LinkStatus status);

    struct PostedCommand {
        std::vector<std::uint8_t> bytes;
        std::uint32_t timeoutMs;
        Done done;
    };
    void SendPosted();
    void AwaitPostedAnswer(std::uint32_t timeoutMs);
    void PostedWaitEnded(TransportStatus status, std::size_t waiting);
    void EndPosted(LinkStatus status);

    LinkState m_linkState = LinkState::Live;
    LinkStatus m_lastFailure = LINK_OK;
    std::function<void()> m_onLinkChange;

    std::deque<PostedCommand> m_posted;  // the front one is on the wire while m_awaitingPosted
    bool m_awaitingPosted = false;
    std::uint32_t m_postedSentAt = 0;

    const RerorLink m_link;
};

// Runs discovery over the main window's four records; `owner` owns the Demo Mode message.
void DiscoverPanels(CReror (&panels)[4], const RerorLink& link, WindowRef owner);

// Fills all four records with the fixed Demo Mode identities and settings.
void ApplyDemoMode(CReror (&panels)[4]);
