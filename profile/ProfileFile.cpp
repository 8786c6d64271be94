#include "ProfileFile.h"

#include <algorithm>

#include "WholeFile.h"

std::vector<ProfileStep> StepsFromBytes(std::span<const std::uint8_t> bytes)
{
    std::vector<ProfileStep> steps;
    steps.reserve((bytes.size() + PROFILE_STEP_SIZE - 1) / PROFILE_STEP_SIZE);
    while (!bytes.empty()) {
        const std::size_t length = std::min(bytes.size(), PROFILE_STEP_SIZE);
        steps.push_back(StepFromRecord(bytes.first(length)));
        bytes = bytes.subspan(length);
    }
    return steps;
}

std::vector<std::uint8_t> BytesOfSteps(std::span<const ProfileStep> steps)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(steps.size() * PROFILE_STEP_SIZE);
    for (const ProfileStep& step : steps) {
        const auto record = RecordOfStep(step);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

ProfileLoad ReadProfileFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const FileStatus status = ReadWholeFile(path, bytes);
    if (status != FileStatus::Ok)
        return {status, {}};
    return {FileStatus::Ok, StepsFromBytes(bytes)};
}

FileStatus WriteProfileFile(const std::string& path, std::span<const ProfileStep> steps)
{
    return WriteFileAtomically(path, BytesOfSteps(steps));
}
