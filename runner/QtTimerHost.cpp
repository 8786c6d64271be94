#include "QtTimerHost.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>

#include <QTimer>

namespace {

// How early the event loop is woken before a due moment. It covers the
// lateness of a loaded machine's wake-up; the thread then sleeps the rest,
// so a step holds the loop for at most this long.
constexpr std::int64_t kWakeEarlyMs = 10;
constexpr std::int64_t kNsPerMs = 1'000'000;

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void SleepUntil(std::int64_t dueNs)
{
    const timespec due{static_cast<time_t>(dueNs / 1'000'000'000), static_cast<long>(dueNs % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}  // namespace

QtTimerHost::QtTimerHost() = default;
QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

// Due moments lie on NowMs's millisecond grid, so a deadline the caller
// reckoned from NowMs is met to the millisecond it meant.
void QtTimerHost::SetTimer(int id, std::uint32_t intervalMs)
{
    Timer& timer = m_timers[id];
    if (!timer.wake) {
        timer.wake = std::make_unique<QTimer>();
        timer.wake->setSingleShot(true);
        timer.wake->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.wake.get(), &QTimer::timeout, [this, id] { Expire(id); });
    }
    ++timer.generation;
    timer.intervalNs = static_cast<std::int64_t>(intervalMs) * kNsPerMs;
    timer.dueNs = NowMs() * kNsPerMs + timer.intervalNs;
    Arm(timer);
}

void QtTimerHost::KillTimer(int id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    ++it->second.generation;
    it->second.wake->stop();
}

// CLOCK_MONOTONIC is the clock the expiries sleep on.
std::int64_t QtTimerHost::NowMs() const
{
    return MonotonicNs() / kNsPerMs;
}

void QtTimerHost::Arm(Timer& timer)
{
    const std::int64_t wakeMs = (timer.dueNs - MonotonicNs()) / kNsPerMs - kWakeEarlyMs;
    const std::int64_t longest = std::numeric_limits<int>::max();
    timer.wake->start(static_cast<int>(std::clamp<std::int64_t>(wakeMs, 0, longest)));
}

void QtTimerHost::Expire(int id)
{
    Timer& timer = m_timers[id];
    // An interval beyond Qt's longest timer wakes the loop more than once.
    if (timer.dueNs - MonotonicNs() > (kWakeEarlyMs + 1) * kNsPerMs)
        return Arm(timer);
    SleepUntil(timer.dueNs);
    const std::uint64_t generation = timer.generation;
    if (m_handler)
        m_handler(id);
    // The handler may have set, killed or re-armed any timer, this one included.
    Timer& after = m_timers[id];
    if (after.generation != generation)
        return;
    after.dueNs += after.intervalNs;
    Arm(after);
}
