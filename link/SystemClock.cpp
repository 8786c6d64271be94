/*
 * Supplies milliseconds from the steady clock, cut to 32 unsigned bits so they wrap, and sleeps
 * the calling thread.
 */
#include <chrono>
#include <thread>

#include "Clock.h"

std::uint32_t SystemClock::NowMs()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SystemClock::SleepMs(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
