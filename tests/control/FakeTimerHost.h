#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "TimerHost.h"

// Window timers on a fake clock: nothing fires until the test lets time run
// to the next expiry. Timers due at the same moment fire in the order they were set.
class FakeTimerHost final : public ITimerHost {
public:
    explicit FakeTimerHost(FakeClock& clock) : m_clock(clock) {}

    void SetHandler(Handler handler) override { m_handler = std::move(handler); }

    void SetTimer(int id, std::uint32_t intervalMs) override
    {
        m_active[id] = {intervalMs, m_clock.NowMs() + intervalMs, ++m_sequence};
        sets.emplace_back(id, intervalMs);
    }

    void KillTimer(int id) override { m_active.erase(id); }

    bool IsSet(int id) const { return m_active.count(id) != 0; }
    bool AnySet() const { return !m_active.empty(); }

    // Moves the clock on to the next expiry and delivers it; false when no timer is set.
    bool FireNext()
    {
        if (m_active.empty())
            return false;
        const int id = NextId();
        Timer& timer = m_active.at(id);
        m_clock.Advance(Left(timer));
        timer.due += timer.interval;
        timer.sequence = ++m_sequence;
        m_handler(id);
        return true;
    }

    // Delivers expiries until timer `id` has fired once; false when time stood still first.
    bool RunUntil(int id)
    {
        while (IsSet(id)) {
            const bool isNext = NextId() == id;
            FireNext();
            if (isNext)
                return true;
        }
        return false;
    }

    // Every SetTimer call: identifier and interval.
    std::vector<std::pair<int, std::uint32_t>> sets;

private:
    struct Timer {
        std::uint32_t interval;
        std::uint32_t due;
        std::uint64_t sequence;
    };

    std::uint32_t Left(const Timer& timer) const { return timer.due - m_clock.NowMs(); }

    int NextId() const
    {
        auto next = m_active.begin();
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            const std::uint32_t left = Left(it->second), nextLeft = Left(next->second);
            if (left < nextLeft || (left == nextLeft && it->second.sequence < next->second.sequence))
                next = it;
        }
        return next->first;
    }

    FakeClock& m_clock;
    Handler m_handler;
    std::map<int, Timer> m_active;
    std::uint64_t m_sequence = 0;
};
