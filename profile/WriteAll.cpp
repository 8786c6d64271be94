/*
 * Writes a span fully by looping over write(): a signal retries, a full non-blocking descriptor
 * waits in poll, and each partial write shrinks the span.
 */
#include "WriteAll.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd room{fd, POLLOUT, 0};
            ::poll(&room, 1, -1);
            continue;
        }
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        // Only the unwritten tail is written again.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
