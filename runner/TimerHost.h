#pragma once

#include <cstdint>
#include <functional>

// Timers by identifier, and the clock they run on. Setting a timer that is
// already set starts it again with the new interval; a timer fires every
// interval until it is killed, each expiry calling the handler with its identifier.
class ITimerHost {
public:
    using Handler = std::function<void(int id)>;

    virtual ~ITimerHost() = default;
    virtual void SetHandler(Handler handler) = 0;
    virtual void SetTimer(int id, std::uint32_t intervalMs) = 0;
    virtual void KillTimer(int id) = 0;
    // Milliseconds on the clock the timers run on, from an arbitrary start;
    // 64 bits wide, so it never wraps round.
    virtual std::int64_t NowMs() const = 0;
};
