#pragma once

// Sends a device event as udevd sends it to libudev's monitors: a netlink
// message to the "udev" multicast group, with libudev's header and the
// device's properties. Every monitor on the machine hears it, as they would
// hear a real one. Sending to the group takes root (CAP_NET_ADMIN).

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace udev_event {

// libudev's header, as its monitors' socket filters read it.
struct Header {
    char prefix[8];
    std::uint32_t magic;  // big-endian
    std::uint32_t headerSize;
    std::uint32_t propertiesOffset;
    std::uint32_t propertiesLength;
    std::uint32_t subsystemHash;  // big-endian
    std::uint32_t devtypeHash;    // big-endian
    std::uint32_t tagBloomHigh;
    std::uint32_t tagBloomLow;
};

constexpr std::uint32_t MAGIC = 0xfeedcafe;
constexpr std::uint32_t UDEV_GROUP = 2;

// MurmurHash2 with seed 0, which the filters compare subsystem names by.
inline std::uint32_t NameHash(const std::string& name)
{
    constexpr std::uint32_t m = 0x5bd1e995;
    std::uint32_t h = static_cast<std::uint32_t>(name.size());
    const auto* data = reinterpret_cast<const unsigned char*>(name.data());
    std::size_t left = name.size();
    for (; left >= 4; left -= 4, data += 4) {
        std::uint32_t k = 0;
        std::memcpy(&k, data, 4);
        k *= m;
        k ^= k >> 24;
        k *= m;
        h = h * m ^ k;
    }
    switch (left) {
    case 3:
        h ^= static_cast<std::uint32_t>(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= static_cast<std::uint32_t>(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= data[0];
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// Sends "KEY=value" properties (ACTION, DEVPATH, SUBSYSTEM, SEQNUM and any
// others); 0, or the errno of the failure (EPERM without root).
inline int Send(const std::string& subsystem, const std::vector<std::string>& properties)
{
    std::string text;
    for (const std::string& property : properties)
        text += property + '\0';
    Header header{};
    std::memcpy(header.prefix, "libudev", 8);
    header.magic = htonl(MAGIC);
    header.headerSize = sizeof header;
    header.propertiesOffset = sizeof header;
    header.propertiesLength = static_cast<std::uint32_t>(text.size());
    header.subsystemHash = htonl(NameHash(subsystem));
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    message += text;

    const int socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (socket < 0)
        return errno;
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    to.nl_groups = UDEV_GROUP;
    const ssize_t sent =
        ::sendto(socket, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    const int failure = sent < 0 ? errno : 0;
    ::close(socket);
    return failure;
}

}  // namespace udev_event
