#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FileStatus.h"

// Reads the whole file at path into bytes. On failure bytes is left empty, so
// a caller never works on part of a file.
FileStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// Replaces the file at path with bytes, all or nothing: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed
// over the target. On any failure the old file is untouched and the temporary
// file is gone. A target that exists must be a regular file the user may
// write, just as if it were opened for writing in place.
FileStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The save dialogs' rule for a name typed without an extension: extension
// (given with its dot, e.g. ".profile") is appended only when the file name
// part of path holds no '.' at all.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
