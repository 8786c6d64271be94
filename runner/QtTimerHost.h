#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "TimerHost.h"

class QTimer;

// Timers on Qt's event loop that expire at their due moment to well under a
// millisecond, on the monotonic clock that NowMs reads. Needs only a
// QCoreApplication.
//
// Qt wakes its event loop to the millisecond at best, and a busy processor
// makes that wake-up several milliseconds late. A profile's steps must reach
// the controllers on time, so each timer wakes the loop a little early and
// sleeps the rest of the way to its due moment on an absolute deadline. A
// timer goes on expiring every interval, counted from its previous due
// moment, until it is set again or killed.
class QtTimerHost final : public ITimerHost {
public:
    QtTimerHost();
    ~QtTimerHost() override;

    void SetHandler(Handler handler) override;
    void SetTimer(int id, std::uint32_t intervalMs) override;
    void KillTimer(int id) override;
    std::int64_t NowMs() const override;

private:
    struct Timer {
        std::unique_ptr<QTimer> wake;
        std::int64_t dueNs = 0;
        std::int64_t intervalNs = 0;
        std::uint64_t generation = 0;  // counts Set and Kill, so an expiry sees whether its handler re-armed it
    };

    void Arm(Timer& timer);
    void Expire(int id);

    Handler m_handler;
    std::map<int, Timer> m_timers;
};
