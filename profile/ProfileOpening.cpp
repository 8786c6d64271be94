/*
 * Chooses the reader or writer for a profile by its file name and turns a failed open into the
 * operator's message. LoadProfileSteps and SaveProfileSteps both decide through IsCsvProfile, so
 * one path always means one format. ProfileOpenFailure maps the status of a failed load to one of
 * the texts below. Where the result carries an error number, the system's reason is added.
 */
#include "ProfileOpening.h"

#include <cerrno>
#include <new>

#include "FileMessages.h"
#include "StepTable.h"

namespace {

constexpr const char* MSG_FILE_NOT_FOUND = QT_TRANSLATE_NOOP("Verrin", "File not found.");
constexpr const char* MSG_TOO_LARGE = QT_TRANSLATE_NOOP(
    "Verrin",
    "The file is larger than 64 MiB, the most a profile can hold (2,796,202 steps). The step list was left as it was.");
constexpr const char* MSG_OUT_OF_MEMORY =
    QT_TRANSLATE_NOOP("Verrin", "There is not enough memory to open the profile. The step list was left as it was.");
constexpr const char* MSG_PROFILE_READ_FAILED =
    QT_TRANSLATE_NOOP("Verrin", "The profile could not be read completely. The step list was left as it was.");
constexpr const char* MSG_BAD_CONTENT = QT_TRANSLATE_NOOP("Verrin", "%1 The step list was left as it was.");

}  // namespace

ProfileLoad LoadProfileSteps(const std::string& path)
{
    ProfileLoad load;
    try {
        // ReadCsvProfileFile catches no bad_alloc of its own, so one thrown while parsing lands
        // here. The steps are cleared so that nothing partial reaches the caller.
        load = IsCsvProfile(path) ? ReadCsvProfileFile(path) : ReadProfileFile(path);
    } catch (const std::bad_alloc&) {
        load.steps.clear();
        load.status = {FileStatus::OutOfMemory, ENOMEM};
    }
    return load;
}

FileResult SaveProfileSteps(const std::string& path, std::span<const ProfileStep> steps)
{
    return IsCsvProfile(path) ? WriteCsvProfileFile(path, steps) : WriteProfileFile(path, steps);
}

std::string ProfileOpenFailure(const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return Tr(MSG_NOT_A_REGULAR_FILE);
    case FileStatus::TooLarge:
        return Tr(MSG_TOO_LARGE);
    case FileStatus::OutOfMemory:
        return WithReason(Tr(MSG_OUT_OF_MEMORY), result);
    case FileStatus::ReadError:
        return WithReason(Tr(MSG_PROFILE_READ_FAILED), result);
    case FileStatus::BadContent:
        // BadContent carries no error number; its problem text, which already names the line, is
        // what the operator sees.
        return Filled(Tr(MSG_BAD_CONTENT), {result.problem});
    default:
        // CannotOpen and any other status land here, e.g. a folder gives EISDIR as the added
        // reason.
        return WithReason(Tr(MSG_FILE_NOT_FOUND), result);
    }
}
