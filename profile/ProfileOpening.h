#pragma once

#include <string>

#include "ProfileFile.h"

// Opening a profile for the step list, from the Open button or from a script.

// Reads the file, as CSV when its name ends in .csv; running out of memory on the way is a failure like any
// other, with nothing kept.
ProfileLoad LoadProfileSteps(const std::string& path);

// Saves the steps as the file at path: as CSV when its name ends in .csv,
// otherwise as records.
FileResult SaveProfileSteps(const std::string& path, std::span<const ProfileStep> steps);

// Why a profile could not be opened, in the words the operator reads; the
// same words answer a script that asked for the file.
std::string ProfileOpenFailure(const FileResult& result);
