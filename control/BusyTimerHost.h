#pragma once

#include <utility>

#include "BusyScope.h"
#include "TimerHost.h"

// The window's timers: each expiry runs as a busy operation, since a step
// sends to every panel and may wait out their time-outs.
class BusyTimerHost final : public ITimerHost {
public:
    explicit BusyTimerHost(ITimerHost& timers) : m_timers(timers) {}

    void SetHandler(Handler handler) override
    {
        if (handler)
            m_timers.SetHandler(WhileBusy(std::move(handler)));
        else
            m_timers.SetHandler(nullptr);
    }
    void SetTimerAt(int id, std::int64_t dueUs) override { m_timers.SetTimerAt(id, dueUs); }
    void KillTimer(int id) override { m_timers.KillTimer(id); }
    std::int64_t NowUs() const override { return m_timers.NowUs(); }

private:
    ITimerHost& m_timers;
};
