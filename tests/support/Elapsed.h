#pragma once

#include <chrono>

using SteadyClock = std::chrono::steady_clock;

// Whole milliseconds of real time since `start`.
inline long MsSince(SteadyClock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}
