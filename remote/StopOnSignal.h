#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <QObject>

class QSocketNotifier;

// While it lives, each of the given signals calls `stop` from the event loop,
// with the signal's number, instead of ending the process. A program that
// drives the controllers must not be ended in the middle of a profile with
// the panels lit at the step it had reached. A blocking read of the terminal
// (a pause waiting for Enter) is broken off by the signal rather than resumed.
// At most one lives at a time.
class StopOnSignal final : public QObject {
public:
    StopOnSignal(std::initializer_list<int> caught, std::function<void(int)> stop);
    ~StopOnSignal() override;

    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    // The first of the signals that arrived, 0 while none has. Known at once,
    // even before the event loop has called `stop`.
    static int FirstSignal();

private:
    std::function<void(int)> m_stop;
    std::vector<int> m_signals;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// Ends the process as the signal would have by default, so that whoever
// started it sees it killed by that signal.
[[noreturn]] void EndAsSignalled(int signal);
