#pragma once

#include <cstdint>
#include <string>

// "h:mm:ss": hours unpadded and as many as it takes, minutes and seconds two digits.
std::string ClockText(std::int64_t seconds);

// The distance between labelled ticks on a time axis of `totalSeconds` drawn
// `width` pixels wide: the smallest round interval (1, 2, 5, 10, 15, 30 s,
// 1, 2, 5, 10, 15, 30 min, 1, 2, 3, 6, 12 h, then whole days) whose ticks
// lie at least `minSpacing` pixels apart.
std::int64_t TickInterval(std::int64_t totalSeconds, int width, int minSpacing);
