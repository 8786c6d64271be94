#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "TimerHost.h"

class QTimer;

// Timers on Qt's event loop that expire at their due moment to well under a
// millisecond, on the monotonic clock that NowUs reads. Needs only a
// QCoreApplication.
//
// Qt wakes its event loop to the millisecond at best, and a busy processor
// makes that wake-up several milliseconds late. A profile's steps must reach
// the controllers on time, so each timer wakes the loop a little early and
// sleeps the rest of the way to its due moment on an absolute deadline.
class QtTimerHost final : public ITimerHost {
public:
    QtTimerHost();
    ~QtTimerHost() override;

    void SetHandler(Handler handler) override;
    void SetTimerAt(int id, std::int64_t dueUs) override;
    void KillTimer(int id) override;
    std::int64_t NowUs() const override;

private:
    struct Timer {
        std::unique_ptr<QTimer> wake;
        std::int64_t dueNs = 0;
    };

    void Expire(int id);

    Handler m_handler;
    std::map<int, Timer> m_timers;
};
