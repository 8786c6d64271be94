#pragma once

#include <cstdint>
#include <functional>

// Timers by identifier, each set for a due moment on the host's clock. A due
// moment rather than an interval, so whoever keeps a schedule states it
// exactly and nothing is lost to rounding between its clock and the host's.
class ITimerHost {
public:
    using Handler = std::function<void(int id)>;

    virtual ~ITimerHost() = default;
    virtual void SetHandler(Handler handler) = 0;
    // Timer `id` expires once, at `dueUs` on the clock NowUs reads, or as soon
    // as it can when that moment has passed; the expiry calls the handler
    // with `id`. Setting a timer that is set moves it to the new moment.
    virtual void SetTimerAt(int id, std::int64_t dueUs) = 0;
    virtual void KillTimer(int id) = 0;
    // Microseconds on a monotonic clock from an arbitrary start; 64 bits
    // wide, so it never wraps round.
    virtual std::int64_t NowUs() const = 0;
};
