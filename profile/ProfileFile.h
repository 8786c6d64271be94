#pragma once

#include <cstddef>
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

// The largest profile that is opened: 64 MiB, 2,796,202 steps and a fragment.
// A larger file is refused before it is read, so that a file chosen by
// mistake neither freezes the window nor exhausts memory.
constexpr std::size_t PROFILE_SIZE_LIMIT = std::size_t{64} << 20;

// Reading a profile gives all of its steps or, on failure, none: the caller
// keeps its list as it was unless status is Ok. Running out of memory is one
// of the failures (OutOfMemory), not an exception.
struct ProfileLoad {
    FileResult status;
    std::vector<ProfileStep> steps;
};
ProfileLoad ReadProfileFile(const std::string& path);

// Saves steps as the file at path (see SaveWholeFile).
FileResult WriteProfileFile(const std::string& path, std::span<const ProfileStep> steps);
