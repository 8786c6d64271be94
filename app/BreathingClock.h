#pragma once

#include "Clock.h"

// The program's tick counter. While an operation keeps the program busy
// (BusyScope), a pause lets the windows repaint every few milliseconds and
// still ends when the same time has passed.
class BreathingClock final : public IClock {
public:
    explicit BreathingClock(IClock& inner) : m_inner(inner) {}

    std::uint32_t NowMs() override { return m_inner.NowMs(); }
    void SleepMs(std::uint32_t ms) override;

private:
    IClock& m_inner;
};
