/*
 * Tells whether the session bus daemon answers before the D-Bus library may block on it. Only the
 * first address entry is used, and only a Unix socket is probed: a non-blocking connect, then the
 * opening bytes of EXTERNAL authentication, where any readable reply before the deadline counts as
 * an answer. Each case the probe cannot judge yields Answers, so the library reports it.
 */
#include "SessionBusProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// abstract marks an abstract-namespace name, which goes after a leading zero byte in sun_path
// rather than naming a file.
struct UnixAddress {
    std::string path;
    bool abstract = false;
};

// D-Bus escapes bytes of an address value as %XX.
std::string Unescaped(const std::string& value)
{
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A '%' needs two characters after it: "a%2F" becomes "a/", while a trailing "%2" is kept
        // as it is.
        if (value[i] == '%' && i + 2 < value.size()) {
            bytes += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

// The first Unix socket among the addresses, which is the one a client tries first.
std::optional<UnixAddress> FirstUnixAddress(const std::string& addresses)
{
    // Only the text before the first ';' is examined, so "tcp:host=x;unix:path=/b" gives nothing,
    // because its first entry is not Unix.
    const std::string entry = addresses.substr(0, addresses.find(';'));
    if (entry.rfind("unix:", 0) != 0)
        return std::nullopt;
    std::size_t start = 5;
    while (start < entry.size()) {
        const std::size_t end = std::min(entry.find(',', start), entry.size());
        const std::string pair = entry.substr(start, end - start);
        // Within the entry, the first pair starting with path= or abstract= wins; guid= and other
        // keys are skipped.
        for (const auto& [key, abstract] : {std::pair{"path=", false}, std::pair{"abstract=", true}}) {
            if (pair.rfind(key, 0) == 0)
                return UnixAddress{Unescaped(pair.substr(std::strlen(key))), abstract};
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool AwaitReady(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // The time left is worked out again on each pass, so a poll broken off by EINTR waits only
        // for what remains instead of the full time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd waiting{fd, events, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Connects and sends the first bytes of the authentication; any reply at
// all means a daemon is at work. A socket that cannot be reached is left to
// the D-Bus library, which reports it at once.
BusProbe Probe(const UnixAddress& address, std::chrono::milliseconds within)
{
    sockaddr_un target{};
    target.sun_family = AF_UNIX;
    // An abstract name needs one leading zero byte; a path needs room for its terminating NUL,
    // which the zeroed sun_path supplies and the length counts.
    const std::size_t offset = address.abstract ? 1 : 0;
    if (address.path.size() + offset >= sizeof target.sun_path)
        return BusProbe::Answers;
    std::memcpy(target.sun_path + offset, address.path.data(), address.path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.path.size() +
                                               (address.abstract ? 0 : 1));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return BusProbe::Answers;
    const auto deadline = Clock::now() + within;
    BusProbe result = BusProbe::Answers;
    // A non-blocking connect either succeeds at once or reports EINPROGRESS; only in that case
    // does the probe wait for writability before the deadline.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), length) == 0 ||
        (errno == EINPROGRESS && AwaitReady(fd, POLLOUT, deadline))) {
        const std::string uid = std::to_string(::getuid());
        // A NUL byte, then "AUTH EXTERNAL " and the uid's decimal digits in hex: uid 1000 becomes
        // 31303030.
        std::string hello(1, '\0');
        hello += "AUTH EXTERNAL ";
        static const char HEX[] = "0123456789abcdef";
        for (const unsigned char c : uid) {
            hello += HEX[c >> 4];
            hello += HEX[c & 0xF];
        }
        hello += "\r\n";
        // Only a complete send leads to the wait for a reply; a short or failed send leaves
        // Answers.
        if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size()))
            result = AwaitReady(fd, POLLIN, deadline) ? BusProbe::Answers : BusProbe::Silent;
    }
    ::close(fd);
    return result;
}

}  // namespace

BusProbe ProbeBusAddress(const std::string& address, std::chrono::milliseconds within)
{
    const std::optional<UnixAddress> socketAddress = FirstUnixAddress(address);
    return socketAddress ? Probe(*socketAddress, within) : BusProbe::Answers;
}

BusProbe ProbeSessionBus(std::chrono::milliseconds within)
{
    // An empty variable counts as unset; with neither variable set, nothing is probed.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return ProbeBusAddress(address, within);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return ProbeBusAddress(std::string("unix:path=") + runtime + "/bus", within);
    return BusProbe::Answers;
}
