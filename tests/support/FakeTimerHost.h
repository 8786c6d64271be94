#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "TimerHost.h"

// Timers on a fake clock: nothing fires until the test lets time run to the
// next expiry, on time or late. Timers due at the same moment fire in the
// order they were set. The host keeps its own 64-bit time and moves the
// (32-bit, wrapping) fake clock of the rest of the program along with it.
class FakeTimerHost final : public ITimerHost {
public:
    explicit FakeTimerHost(FakeClock& clock) : m_clock(clock) {}

    void SetHandler(Handler handler) override { m_handler = std::move(handler); }

    void SetTimer(int id, std::uint32_t intervalMs) override
    {
        m_active[id] = {intervalMs, m_now + intervalMs, ++m_sequence};
        sets.emplace_back(id, intervalMs);
    }

    void KillTimer(int id) override { m_active.erase(id); }

    std::int64_t NowMs() const override { return m_now; }

    bool IsSet(int id) const { return m_active.count(id) != 0; }
    bool AnySet() const { return !m_active.empty(); }

    // Lets time pass without any timer firing, as a busy program would.
    void Advance(std::int64_t ms)
    {
        m_now += ms;
        m_clock.Advance(static_cast<std::uint32_t>(ms));
    }

    // Moves the clock on to the next expiry, `lateMs` past it, and delivers
    // it; false when no timer is set.
    bool FireNext(std::int64_t lateMs = 0)
    {
        if (m_active.empty())
            return false;
        const int id = NextId();
        Timer& timer = m_active.at(id);
        Advance(std::max<std::int64_t>(timer.due - m_now, 0) + lateMs);
        // As Qt does: the next expiry keeps to the period unless it is already past.
        timer.due += timer.interval;
        if (timer.due < m_now)
            timer.due = m_now + timer.interval;
        timer.sequence = ++m_sequence;
        if (m_handler)
            m_handler(id);
        return true;
    }

    // Delivers expiries until timer `id` has fired once; false when time stood still first.
    bool RunUntil(int id, std::int64_t lateMs = 0)
    {
        while (IsSet(id)) {
            const bool isNext = NextId() == id;
            FireNext(isNext ? lateMs : 0);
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
        std::int64_t due;
        std::uint64_t sequence;
    };

    int NextId() const
    {
        auto next = m_active.begin();
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            const Timer& timer = it->second;
            if (timer.due < next->second.due ||
                (timer.due == next->second.due && timer.sequence < next->second.sequence))
                next = it;
        }
        return next->first;
    }

    FakeClock& m_clock;
    Handler m_handler;
    std::map<int, Timer> m_active;
    std::int64_t m_now = 0;
    std::uint64_t m_sequence = 0;
};
