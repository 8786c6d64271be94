#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "ProfileStep.h"

// A profile file is a flat sequence of 24-byte step records in list order,
// with no header or trailer; an empty profile is an empty file.

// The steps held in a file's bytes. A trailing fragment of 1 to 23 bytes
// becomes a final step that begins with those bytes and is zero past them.
std::vector<ProfileStep> StepsFromBytes(std::span<const std::uint8_t> bytes);

// The file image of steps: 24 bytes per step, in order, padding zero.
std::vector<std::uint8_t> BytesOfSteps(std::span<const ProfileStep> steps);

// Reading a profile gives all of its steps or, on failure, none: the caller
// keeps its list as it was unless status is Ok.
struct ProfileLoad {
    FileStatus status = FileStatus::Ok;  // Ok, CannotOpen or ReadError
    std::vector<ProfileStep> steps;
};
ProfileLoad ReadProfileFile(const std::string& path);

// Replaces the file at path with steps, all or nothing (see WriteFileAtomically).
// Returns Ok, CannotOpen or WriteError.
FileStatus WriteProfileFile(const std::string& path, std::span<const ProfileStep> steps);
