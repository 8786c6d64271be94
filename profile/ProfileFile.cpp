/*
 * Converts between a profile file's bytes and its list of steps, and reads or writes such a file
 * whole. StepsFromBytes cuts the bytes into 24-byte records and decodes each with StepFromRecord,
 * while BytesOfSteps joins the RecordOfStep images. ReadProfileFile decodes only after
 * ReadWholeFile succeeded under PROFILE_SIZE_LIMIT. WriteProfileFile hands the encoded image to
 * SaveWholeFile.
 */
#include "ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "WholeFile.h"

std::vector<ProfileStep> StepsFromBytes(std::span<const std::uint8_t> bytes)
{
    std::vector<ProfileStep> steps;
    // Rounds up so a trailing fragment gets its slot: 49 bytes reserve (49 + 23) / 24 = 3 steps.
    steps.reserve((bytes.size() + PROFILE_STEP_SIZE - 1) / PROFILE_STEP_SIZE);
    while (!bytes.empty()) {
        // Only the last piece can be shorter than 24 bytes; StepFromRecord fills the rest with
        // zeros.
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
    const FileResult status = ReadWholeFile(path, bytes, PROFILE_SIZE_LIMIT);
    if (status.status != FileStatus::Ok)
        return {status, {}};
    try {
        // A failed allocation while decoding becomes an OutOfMemory result with no steps, not an
        // exception.
        return {status, StepsFromBytes(bytes)};
    } catch (const std::bad_alloc&) {
        return {{FileStatus::OutOfMemory, ENOMEM}, {}};
    }
}

FileResult WriteProfileFile(const std::string& path, std::span<const ProfileStep> steps)
{
    return SaveWholeFile(path, BytesOfSteps(steps));
}
