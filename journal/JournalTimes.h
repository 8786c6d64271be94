#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The texts of time in a run journal. Each appends to out, which keeps its
// capacity between rows, so a row's times cost no allocation.

// Local time as ISO 8601 with milliseconds and the UTC offset of that moment:
// "2026-12-13T14:03:12.345+01:00".
void AppendWallTime(std::string& out, std::chrono::system_clock::time_point when);

// Microseconds as seconds with six decimals: 12345678 gives "12.345678".
void AppendSeconds(std::string& out, std::int64_t microseconds);

// Whole seconds (not negative) as h:mm:ss, hours not limited: 3725 gives
// "1:02:05".
void AppendLength(std::string& out, std::int64_t seconds);

// A journal's file name without extension: the local start time to the
// second, with dashes where a file name on other systems cannot hold a
// colon: "2026-12-13T14-03-12".
std::string JournalFileStem(std::chrono::system_clock::time_point start);
