#pragma once

#include <map>
#include <memory>

#include "TimerHost.h"

class QTimer;

// Timers on Qt's event loop, kept to the millisecond, and the monotonic clock
// Qt times them with. Needs only a QCoreApplication.
class QtTimerHost final : public ITimerHost {
public:
    QtTimerHost();
    ~QtTimerHost() override;

    void SetHandler(Handler handler) override;
    void SetTimer(int id, std::uint32_t intervalMs) override;
    void KillTimer(int id) override;
    std::int64_t NowMs() const override;

private:
    Handler m_handler;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};
