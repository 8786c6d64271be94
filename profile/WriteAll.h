#pragma once

#include <cstdint>
#include <span>

// Writes all of bytes to the open descriptor fd: resumes after a signal, and
// on a descriptor that does not block, waits until it takes more. False (with
// errno set) when the descriptor refuses; a write of nothing at all counts as
// a full disk (ENOSPC).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
