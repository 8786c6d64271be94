#include "QtTimerHost.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <QTimer>

namespace {

// How early the event loop is woken before a due moment. It covers the
// lateness of a loaded machine's wake-up; the thread then sleeps the rest,
// so an expiry holds the loop for at most this long.
constexpr std::int64_t kWakeEarlyNs = 10'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kNsPerUs = 1'000;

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

// Wakes the loop early enough before `dueNs`; a moment beyond Qt's longest
// interval is reached by waking more than once.
void WakeBefore(QTimer& wake, std::int64_t dueNs)
{
    const std::int64_t wakeMs = (dueNs - kWakeEarlyNs - MonotonicNs()) / kNsPerMs;
    wake.start(static_cast<int>(std::clamp<std::int64_t>(wakeMs, 0, std::numeric_limits<int>::max())));
}

}  // namespace

QtTimerHost::QtTimerHost() = default;
QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void QtTimerHost::SetTimerAt(int id, std::int64_t dueUs)
{
    Timer& timer = m_timers[id];
    if (!timer.wake) {
        timer.wake = std::make_unique<QTimer>();
        timer.wake->setSingleShot(true);
        timer.wake->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.wake.get(), &QTimer::timeout, [this, id] { Expire(id); });
    }
    const std::int64_t longest = std::numeric_limits<std::int64_t>::max() / kNsPerUs;
    timer.dueNs = std::clamp<std::int64_t>(dueUs, 0, longest) * kNsPerUs;
    WakeBefore(*timer.wake, timer.dueNs);
}

void QtTimerHost::KillTimer(int id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second.wake->stop();
}

// CLOCK_MONOTONIC is the clock the expiries sleep on.
std::int64_t QtTimerHost::NowUs() const
{
    return MonotonicNs() / kNsPerUs;
}

void QtTimerHost::Expire(int id)
{
    const Timer& timer = m_timers.at(id);
    if (timer.dueNs - MonotonicNs() > kWakeEarlyNs + kNsPerMs)
        return WakeBefore(*timer.wake, timer.dueNs);
    SleepUntil(timer.dueNs);
    if (m_handler)
        m_handler(id);
}
