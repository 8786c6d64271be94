#pragma once

#include <cstdint>

// The millisecond tick counter and the sleep the program paces itself with.
// The counter is 32 bits wide and wraps round.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::uint32_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};

// Milliseconds since `start`, right across the counter's wrap.
inline std::uint32_t ElapsedMs(std::uint32_t start, std::uint32_t now)
{
    return now - start;
}

// A deadline of `timeoutMs` from `start` has passed once the elapsed time reaches it.
inline bool DeadlinePassed(std::uint32_t start, std::uint32_t timeoutMs, std::uint32_t now)
{
    return ElapsedMs(start, now) >= timeoutMs;
}

class SystemClock final : public IClock {
public:
    std::uint32_t NowMs() override;
    void SleepMs(std::uint32_t ms) override;
};
