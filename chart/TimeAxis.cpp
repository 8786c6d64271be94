/*
 * Formats times and spaces axis ticks. `ClockText` writes h:mm:ss, with the hours unbounded.
 * `TickInterval` picks the smallest round interval whose ticks fall at least `minSpacing` pixels
 * apart. Past 12 hours it uses whole days, doubling the count until it is enough.
 */
#include "TimeAxis.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;

constexpr std::array<std::int64_t, 17> ROUND_INTERVALS = {
    1,           2,           5,           10,          15,      30,      MINUTE,  2 * MINUTE, 5 * MINUTE,
    10 * MINUTE, 15 * MINUTE, 30 * MINUTE, HOUR,        2 * HOUR, 3 * HOUR, 6 * HOUR, 12 * HOUR,
};

}  // namespace

std::string ClockText(std::int64_t seconds)
{
    const char* sign = seconds < 0 ? "-" : "";
    // The sign is written separately, so the divisions and remainders work on a value that is not
    // negative.
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld:%02lld:%02lld", sign, static_cast<long long>(magnitude / HOUR),
                  static_cast<long long>(magnitude / MINUTE % 60), static_cast<long long>(magnitude % 60));
    return text;
}

std::int64_t TickInterval(std::int64_t totalSeconds, int width, int minSpacing)
{
    if (totalSeconds <= 0 || width <= 0)
        return 1;
    // Ticks at least minSpacing apart: at most this many seconds per tick fit.
    const double secondsPerPixel = static_cast<double>(totalSeconds) / width;
    // Example: 3600 s over 600 px with ticks 80 px apart gives 6 s per pixel, so 480 s wanted; the
    // first interval that fits is 10 minutes.
    const double wanted = secondsPerPixel * minSpacing;
    for (const std::int64_t interval : ROUND_INTERVALS)
        if (static_cast<double>(interval) >= wanted)
            return interval;
    // Beyond the table, 1, 2, 4, … days are tried in turn.
    std::int64_t days = 1;
    while (static_cast<double>(days * DAY) < wanted)
        days *= 2;
    return days * DAY;
}
