#pragma once

#include <span>
#include <string>

#include "ProfileStep.h"

// The SHA-256 of a profile's steps as a profile file holds them (24-byte
// records, padding as zeros), in lower-case hex: for a file this program
// saved, the same as sha256sum of the file.
std::string ProfileDigest(std::span<const ProfileStep> steps);
