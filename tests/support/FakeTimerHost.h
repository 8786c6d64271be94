#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "TimerHost.h"

// Timers on a fake clock: nothing fires until the test lets time run to the
// next expiry, on time or late. Timers due at the same moment fire in the
// order they were set. The host keeps its own 64-bit time and moves the
// (32-bit, wrapping) fake clock of the rest of the program along with it.
// Tests speak in milliseconds; the host's clock counts microseconds.
class FakeTimerHost final : public ITimerHost {
public:
    explicit FakeTimerHost(FakeClock& clock) : m_clock(clock) {}

    void SetHandler(Handler handler) override { m_handler = std::move(handler); }

    void SetTimerAt(int id, std::int64_t dueUs) override
    {
        m_active[id] = {dueUs, ++m_sequence};
        const std::int64_t leftMs = std::max<std::int64_t>(dueUs - m_nowUs, 0) / 1000;
        sets.emplace_back(id, static_cast<std::uint32_t>(
                                  std::min<std::int64_t>(leftMs, std::numeric_limits<std::uint32_t>::max())));
    }

    void KillTimer(int id) override { m_active.erase(id); }

    std::int64_t NowUs() const override { return m_nowUs; }
    std::int64_t NowMs() const { return m_nowUs / 1000; }

    bool IsSet(int id) const { return m_active.count(id) != 0; }
    bool AnySet() const { return !m_active.empty(); }

    // Lets time pass without any timer firing, as a busy program would.
    void Advance(std::int64_t ms) { AdvanceUs(ms * 1000); }
    // The program's clock keeps milliseconds; the odd microseconds carry over.
    void AdvanceUs(std::int64_t us)
    {
        const std::int64_t beforeMs = m_nowUs / 1000;
        m_nowUs += us;
        m_clock.Advance(static_cast<std::uint32_t>(m_nowUs / 1000 - beforeMs));
    }

    // Moves the clock on to the next expiry, `lateMs` past it, and delivers
    // it; false when no timer is set.
    bool FireNext(std::int64_t lateMs = 0)
    {
        if (m_active.empty())
            return false;
        const auto next = NextTimer();
        const int id = next->first;
        AdvanceUs(std::max<std::int64_t>(next->second.dueUs - m_nowUs, 0) + lateMs * 1000);
        m_active.erase(next);
        if (m_handler)
            m_handler(id);
        return true;
    }

    // Delivers expiries until timer `id` has fired once; false when time stood still first.
    bool RunUntil(int id, std::int64_t lateMs = 0)
    {
        while (IsSet(id)) {
            const bool isNext = NextTimer()->first == id;
            FireNext(isNext ? lateMs : 0);
            if (isNext)
                return true;
        }
        return false;
    }

    // Every timer set: identifier and the milliseconds left until it is due.
    std::vector<std::pair<int, std::uint32_t>> sets;

private:
    struct Timer {
        std::int64_t dueUs;
        std::uint64_t sequence;
    };

    std::map<int, Timer>::iterator NextTimer()
    {
        return std::min_element(m_active.begin(), m_active.end(), [](const auto& a, const auto& b) {
            return std::pair(a.second.dueUs, a.second.sequence) < std::pair(b.second.dueUs, b.second.sequence);
        });
    }

    FakeClock& m_clock;
    Handler m_handler;
    std::map<int, Timer> m_active;
    std::int64_t m_nowUs = 0;
    std::uint64_t m_sequence = 0;
};
