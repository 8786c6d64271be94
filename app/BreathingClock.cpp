/*
 * Outside a BusyScope a pause is one inner sleep; inside one it sleeps in short slices and lets
 * the windows repaint before each.
 */
#include "BreathingClock.h"

#include <algorithm>

#include "BusyScope.h"

namespace {

constexpr std::uint32_t SLICE_MS = 20;

}  // namespace

void BreathingClock::SleepMs(std::uint32_t ms)
{
    if (!BusyScope::Active())
        return m_inner.SleepMs(ms);
    const std::uint32_t start = m_inner.NowMs();
    for (;;) {
        BusyScope::Breathe();
        const std::uint32_t elapsed = ElapsedMs(start, m_inner.NowMs());
        if (elapsed >= ms)
            return;
        // With exact sleeps, 45 ms goes as 20, 20, then 5.
        m_inner.SleepMs(std::min(SLICE_MS, ms - elapsed));
    }
}
