#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

// While it lives, an interrupt (Ctrl+C) or a termination request calls
// `stop` from the event loop instead of killing the process. verrinctl
// drives the controllers itself when no program runs: killed in the middle
// of a profile it would leave the panels lit at the step it had reached.
// A blocking read of the terminal (a pause waiting for Enter) is broken
// off by the signal rather than resumed.
class StopOnSignal final : public QObject {
public:
    explicit StopOnSignal(std::function<void()> stop);
    ~StopOnSignal() override;

    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    std::function<void()> m_stop;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
