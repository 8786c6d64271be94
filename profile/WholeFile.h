#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FileStatus.h"

// Reading and saving the operator's files. Only regular files are read: a
// folder, device or pipe chosen by mistake must neither block nor feed
// endless bytes, so opening never waits and a file that is not regular is
// refused with NotRegular.

// Reads the whole file at path into bytes. A file larger than maxBytes is
// refused with TooLarge before it is read. On failure bytes is left empty, so
// a caller never works on part of a file.
FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

// Hands the file's content to consume a chunk at a time, from the start,
// until consume returns false or the file ends; nothing more is read.
FileResult ReadFileChunks(const std::string& path, const std::function<bool(std::span<const std::uint8_t>)>& consume);

// Saves bytes as the file at path, keeping everything about an existing file.
// Where it keeps owner, group, permissions and links, the file is replaced at
// once: the bytes go to a temporary file in the same folder, which is synced
// and renamed over the target, so a failure leaves the old file untouched.
// Otherwise (another user's file, a second hard link, a folder that allows no
// new file) the file is written in place: space for the bytes is taken first,
// then it is overwritten, cut to length and synced. A symbolic link is
// followed, a dangling one creates the file it names. Every failure carries
// the system's reason.
FileResult SaveWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The rule by which a save dialog with a default suffix completes a name
// typed without an extension (Qt's dialog applies it itself; scripted dialogs
// follow it): extension, given with its dot (".profile"), is appended only
// when the file name part of path holds no '.' at all.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
