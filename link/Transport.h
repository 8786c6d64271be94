#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The transport that reaches the panel controllers: serial ports on the
// machine, or emulated controllers in tests. It knows nothing of the command
// protocol; the link (CReror) builds commands and answers on top of it.
//
// Every call returns a TransportStatus and fills its results through
// references only on success. Calls block the caller for at most the time
// their arguments (or the link's write time-out) allow, never longer.

// What went wrong in the transport. The values are the program's failure
// codes: a failed write reaches the operator as one of them ("Failure code
// during set: 14"), so they never change and never coincide with the link's
// own time-out (13) and wrong-acknowledgement (127) values.
enum class TransportStatus : std::int32_t {
    Ok = 0,
    Gone = 1,              // the connection is closed or the controller vanished
    WriteFailed = 4,       // the port refused or lost the bytes
    SettingRefused = 6,    // data bits, parity, stop bits or flow control not possible
    IoFailed = 8,          // the port failed at something other than writing
    BaudRateRefused = 9,   // the port cannot run at the baud rate
    WriteTimedOut = 14,    // the bytes did not leave within the write time-out
    NotFound = 0xFF,       // no such controller, or it cannot be opened
};

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };
enum class FlowControl {
    None,     // no handshake; the host leaves RTS and DTR as the port has them
    RtsCts,   // hardware handshake
    XonXoff,  // software handshake
};

// Everything a connection is opened with.
struct LinkSettings {
    std::uint32_t baudRate = 0;
    int dataBits = 8;  // 5 to 8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::None;
    // A write that has not left the port by then gives up (WriteTimedOut),
    // and what it had not sent is dropped rather than sent late.
    std::uint32_t writeTimeoutMs = 0;

    bool operator==(const LinkSettings&) const = default;
};

// A controller as the transport finds it, with the two strings it reports
// about itself over USB. A string the controller would not give is absent.
struct ControllerIdentity {
    std::optional<std::string> description;
    std::optional<std::string> serial;
    std::string port;  // where the system reaches it, e.g. /dev/ttyUSB1; empty when it has no such name
};

// Why the latest Open failed, in the system's words; empty when it gave no
// reason. A port the user may not open has its own remedy.
struct OpenRefusal {
    std::string reason;
    bool permissionDenied = false;
};

// One open connection to a controller. Destroying it closes it.
class IConnection {
public:
    virtual ~IConnection() = default;

    // Sends all of `bytes`, or fails; returns once they have left the port.
    virtual TransportStatus Write(std::span<const std::uint8_t> bytes) = 0;

    // Blocks until at least `count` bytes have been received or `timeoutMs`
    // have passed, without spinning, and tells how many are waiting then.
    // Fails only when the connection is gone.
    virtual TransportStatus WaitForInput(std::size_t count, std::uint32_t timeoutMs, std::size_t& waiting) = 0;

    // Takes up to `into.size()` received bytes without waiting.
    virtual TransportStatus Read(std::span<std::uint8_t> into, std::size_t& got) = 0;

    // Discards everything received and not read yet.
    virtual TransportStatus FlushReceive() = 0;

    // The controller has vanished or the port failed: every later call fails.
    virtual bool Vanished() const = 0;

    // The same wait as WaitForInput without holding the caller: `ended` is
    // called once, from the caller's event loop, when at least `count` bytes
    // are waiting or `timeoutMs` have passed, with the status and the count
    // WaitForInput would give. One wait at a time. A transport without an
    // event loop of its own waits at once and calls `ended` before returning.
    using WaitEnded = std::function<void(TransportStatus status, std::size_t waiting)>;
    virtual void WaitForInputLater(std::size_t count, std::uint32_t timeoutMs, WaitEnded ended)
    {
        std::size_t waiting = 0;
        const TransportStatus status = WaitForInput(count, timeoutMs, waiting);
        ended(status, waiting);
    }

    // Ends the pending WaitForInputLater now, blocking for as long as it had
    // left, so that `ended` has been called when this returns. Nothing to do
    // when no wait is pending.
    virtual void FinishWaiting() {}

    // Ends the pending WaitForInputLater now if its bytes are there or its
    // time is up, without blocking: for a caller whose event loop may not
    // have run since.
    virtual void EndWaitIfDue() {}
};

class ITransport {
public:
    virtual ~ITransport() = default;

    // The controllers attached now, in controller order; `Open` numbers them
    // as the latest enumeration did.
    virtual TransportStatus Enumerate(std::vector<ControllerIdentity>& controllers) = 0;

    // Opens controller `index` and applies `settings` in one step: either the
    // connection is open with every setting in force, or nothing stays open.
    virtual TransportStatus Open(std::size_t index, const LinkSettings& settings,
                                 std::unique_ptr<IConnection>& connection) = 0;
    virtual OpenRefusal LastOpenRefusal() const { return {}; }
};
