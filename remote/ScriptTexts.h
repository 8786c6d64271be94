#pragma once

#include <cstdint>
#include <string>

#include "FileStatus.h"

// What a script reads about a panel or a file, in verrinctl's style: lower
// case, no full stop, one line.

// What a link status means for the panel, e.g. "did not answer in time".
std::string LinkStatusWords(std::int32_t status);

// Why the profile at path could not be loaded, led by the path:
// "/tmp/a.profile: file not found (No such file or directory)".
std::string ProfileFileFailureText(const std::string& path, const FileResult& result);

// Why a file that is no whole number of 24-byte steps is not loaded.
std::string NotAProfileText(const std::string& path);
