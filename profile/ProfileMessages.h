#pragma once

#include "FileStatus.h"

// Why a profile could not be opened, in the words the operator reads; the
// same words answer a script that asked for the file.
constexpr const char* MSG_FILE_NOT_FOUND = "File not found.";
constexpr const char* MSG_PROFILE_READ_FAILED =
    "The profile could not be read completely. The step list was left as it was.";

inline const char* ProfileOpenFailureText(FileStatus status)
{
    return status == FileStatus::CannotOpen ? MSG_FILE_NOT_FOUND : MSG_PROFILE_READ_FAILED;
}
