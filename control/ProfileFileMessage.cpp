#include "ProfileFileMessage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileMessages.h"
#include "OperatorText.h"
#include "ProfileOpening.h"

namespace {

constexpr const char* MSG_FILE_NOT_FOUND = QT_TRANSLATE_NOOP("Verrin", "File not found.");
constexpr const char* MSG_WRITE_FAILED =
    QT_TRANSLATE_NOOP("Verrin", "The profile could not be written completely. The file was left as it was.");
constexpr const char* MSG_PARTLY_WRITTEN = QT_TRANSLATE_NOOP("Verrin", "The profile could not be written completely.");
constexpr const char* MSG_NOT_OPENED = QT_TRANSLATE_NOOP("Verrin", "“%1” could not be opened.");
constexpr const char* MSG_NOT_SAVED = QT_TRANSLATE_NOOP("Verrin", "“%1” could not be saved.");
//: What failed, then why: "“ramp.profile” could not be opened. File not found."
constexpr const char* MSG_WITH_REASON = QT_TRANSLATE_NOOP("Verrin", "%1 %2");
constexpr const char* DETAILS_FOLDER = QT_TRANSLATE_NOOP("Verrin", "Folder: %1");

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
        return Tr(MSG_FILE_NOT_FOUND);
    return Reason(result);
}

std::string SaveReason(const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return Tr(MSG_NOT_A_REGULAR_FILE);
    case FileStatus::WriteError:
        return WithReason(Tr(MSG_WRITE_FAILED), result);
    case FileStatus::PartlyWritten:
        return WithReason(Tr(MSG_PARTLY_WRITTEN), result);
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
    std::string text = Filled(Tr(open ? MSG_NOT_OPENED : MSG_NOT_SAVED), {file.filename().string()});
    const std::string reason = open ? OpenReason(result) : SaveReason(result);
    if (!reason.empty())
        text = Filled(Tr(MSG_WITH_REASON), {text, reason});
    return {{text, "", MessageIcon::Error, owner},
            Filled(Tr(DETAILS_FOLDER), {std::filesystem::absolute(file).parent_path().string()})};
}
