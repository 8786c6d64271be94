#pragma once

#include <chrono>
#include <cstdint>

// A moment in real time that a wait in the kernel (poll) must reach but not
// pass. The link's own time-outs run on the injectable tick counter (Clock.h);
// this is for the transport and the emulator's serving thread, whose waits
// are the kernel's.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    static Deadline In(std::uint32_t ms) { return Deadline(Clock::now() + std::chrono::milliseconds(ms)); }
    explicit Deadline(Clock::time_point at) : m_at(at) {}

    // Whole milliseconds left, rounded up so that a wait never ends early; 0
    // once the moment has come.
    int RemainingMs() const
    {
        const auto left = m_at - Clock::now();
        if (left <= Clock::duration::zero())
            return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

    bool Passed() const { return RemainingMs() == 0; }

private:
    Clock::time_point m_at;
};
