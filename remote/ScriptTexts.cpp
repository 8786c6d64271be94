/*
 * Turns link statuses and profile-file results into the one-line, lower-case phrases scripts read,
 * adding the system's error text wherever an errno was recorded.
 */
#include "ScriptTexts.h"

#include <cerrno>
#include <cstring>

#include "LinkStatus.h"

namespace {

std::string WithSystemReason(const std::string& text, const FileResult& result)
{
    // An error of 0 means no system call failed, so the text stands alone; otherwise strerror's
    // wording follows in brackets.
    if (result.error == 0)
        return text;
    return text + " (" + std::strerror(result.error) + ")";
}

}  // namespace

std::string LinkStatusWords(std::int32_t status)
{
    // Link codes and TransportStatus values share one integer space here; any status not listed
    // falls to the generic acknowledgement phrase.
    switch (status) {
    case LINK_TIMEOUT:
        return "did not answer in time";
    case LINK_BAD_ACK:
        return "answered with a wrong acknowledgement";
    case static_cast<std::int32_t>(TransportStatus::Gone):
        return "is gone (unplugged, or its port was closed)";
    case static_cast<std::int32_t>(TransportStatus::WriteFailed):
        return "could not be sent the command (the port refused or lost the bytes)";
    case static_cast<std::int32_t>(TransportStatus::WriteTimedOut):
        return "could not be sent the command in time";
    case static_cast<std::int32_t>(TransportStatus::IoFailed):
        return "failed at its port";
    case static_cast<std::int32_t>(TransportStatus::NotFound):
        return "cannot be opened";
    default:
        return "did not acknowledge the command";
    }
}

std::string ProfileFileFailureText(const std::string& path, const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return path + ": not a regular file";
    case FileStatus::TooLarge:
        return path + ": larger than 64 MiB, the most a profile can hold (2,796,202 steps)";
    case FileStatus::OutOfMemory:
        return WithSystemReason(path + ": not enough memory to load the profile", result);
    case FileStatus::ReadError:
        return WithSystemReason(path + ": could not be read completely", result);
    case FileStatus::BadContent:
        return path + ": " + result.problem;
    default:
        // Any other status counts as not opened: an errno other than ENOENT gives "cannot be
        // opened" with its reason, while ENOENT or no errno reads as "file not found".
        if (result.error != 0 && result.error != ENOENT)
            return WithSystemReason(path + ": cannot be opened", result);
        return WithSystemReason(path + ": file not found", result);
    }
}

std::string NotAProfileText(const std::string& path)
{
    // One step is 24 bytes, so a 50-byte file leaves 2 bytes over and is refused.
    return path + ": does not look like a profile (its size is not a multiple of 24 bytes)";
}
