#include "QtTimerHost.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <QTimer>

QtTimerHost::QtTimerHost() = default;
QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void QtTimerHost::SetTimer(int id, std::uint32_t intervalMs)
{
    std::unique_ptr<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            if (m_handler)
                m_handler(id);
        });
    }
    const auto longest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    timer->start(static_cast<int>(std::min(intervalMs, longest)));
}

void QtTimerHost::KillTimer(int id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->stop();
}

// Qt times its timers on the monotonic clock, as steady_clock reads it.
std::int64_t QtTimerHost::NowMs() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
