#pragma once

#include <cstdint>
#include <functional>

// The main window's timers, by identifier. Setting a timer that is already
// set starts it again with the new interval; a timer fires every interval
// until it is killed, each expiry calling the handler with its identifier.
class ITimerHost {
public:
    using Handler = std::function<void(int id)>;

    virtual ~ITimerHost() = default;
    virtual void SetHandler(Handler handler) = 0;
    virtual void SetTimer(int id, std::uint32_t intervalMs) = 0;
    virtual void KillTimer(int id) = 0;
};
