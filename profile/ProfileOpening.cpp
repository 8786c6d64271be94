#include "ProfileOpening.h"

#include <cerrno>
#include <new>

#include "FileMessages.h"
#include "StepTable.h"

namespace {

constexpr const char* MSG_FILE_NOT_FOUND = "File not found.";
constexpr const char* MSG_TOO_LARGE =
    "The file is larger than 64 MiB, the most a profile can hold (2,796,202 steps). The step list was left as it was.";
constexpr const char* MSG_OUT_OF_MEMORY =
    "There is not enough memory to open the profile. The step list was left as it was.";
constexpr const char* MSG_PROFILE_READ_FAILED = "The profile could not be read completely. The step list was left as it was.";

}  // namespace

ProfileLoad LoadProfileSteps(const std::string& path)
{
    ProfileLoad load;
    try {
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
        return MSG_NOT_A_REGULAR_FILE;
    case FileStatus::TooLarge:
        return MSG_TOO_LARGE;
    case FileStatus::OutOfMemory:
        return WithReason(MSG_OUT_OF_MEMORY, result);
    case FileStatus::ReadError:
        return WithReason(MSG_PROFILE_READ_FAILED, result);
    case FileStatus::BadContent:
        return result.problem + " The step list was left as it was.";
    default:
        return WithReason(MSG_FILE_NOT_FOUND, result);
    }
}
