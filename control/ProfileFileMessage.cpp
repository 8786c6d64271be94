#include "ProfileFileMessage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileMessages.h"
#include "ProfileOpening.h"

namespace {

constexpr const char* MSG_FILE_NOT_FOUND = "File not found.";
constexpr const char* MSG_WRITE_FAILED = "The profile could not be written completely. The file was left as it was.";
constexpr const char* MSG_PARTLY_WRITTEN = "The profile could not be written completely.";

// The system's reason as a sentence of its own, or nothing.
std::string Reason(const FileResult& result)
{
    return result.error == 0 ? std::string() : std::string(std::strerror(result.error)) + ".";
}

// An open that failed for want of the file says so once: "File not found."
// without "No such file or directory." after it; a name that is there but
// cannot be read gives the system's reason instead of "File not found.".
std::string OpenReason(const FileResult& result)
{
    if (result.status != FileStatus::CannotOpen)
        return ProfileOpenFailure(result);
    if (result.error == 0 || result.error == ENOENT)
        return MSG_FILE_NOT_FOUND;
    return Reason(result);
}

std::string SaveReason(const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return MSG_NOT_A_REGULAR_FILE;
    case FileStatus::WriteError:
        return WithReason(MSG_WRITE_FAILED, result);
    case FileStatus::PartlyWritten:
        return WithReason(MSG_PARTLY_WRITTEN, result);
    default:
        return Reason(result);
    }
}

}  // namespace

ProfileFileMessage MessageAboutProfileFile(ProfileFileAction action, const std::string& path,
                                           const FileResult& result, WindowRef owner)
{
    const std::filesystem::path file(path);
    const bool open = action == ProfileFileAction::Open;
    std::string text = "\u201C" + file.filename().string() + "\u201D could not be " + (open ? "opened." : "saved.");
    const std::string reason = open ? OpenReason(result) : SaveReason(result);
    if (!reason.empty())
        text += " " + reason;
    return {{text, "", MessageIcon::Error, owner}, "Folder: " + std::filesystem::absolute(file).parent_path().string()};
}
