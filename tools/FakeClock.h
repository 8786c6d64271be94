#pragma once

#include "Clock.h"

// A tick counter that moves only when told to, or when something sleeps on it.
class FakeClock final : public IClock {
public:
    explicit FakeClock(std::uint32_t start = 0) : m_now(start) {}
    std::uint32_t NowMs() override { return m_now; }
    void SleepMs(std::uint32_t ms) override
    {
        m_slept += ms;
        m_now += ms;
    }
    void Advance(std::uint32_t ms) { m_now += ms; }
    std::uint64_t TotalSleptMs() const { return m_slept; }

private:
    std::uint32_t m_now;
    std::uint64_t m_slept = 0;
};
