#include "StopOnSignal.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

// The handler may only do what is async-signal-safe: it notes the signal
// and writes its number to a pipe whose reading end the event loop watches.
int g_wakeFds[2] = {-1, -1};
volatile std::sig_atomic_t g_firstSignal = 0;
struct sigaction g_previous[NSIG];

extern "C" void WakeEventLoop(int signal)
{
    if (g_firstSignal == 0)
        g_firstSignal = signal;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFds[1], &byte, 1);
}

}  // namespace

StopOnSignal::StopOnSignal(std::initializer_list<int> caught, std::function<void(int)> stop)
    : m_stop(std::move(stop)), m_signals(caught)
{
    if (::pipe2(g_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_firstSignal = 0;
    m_notifier = std::make_unique<QSocketNotifier>(g_wakeFds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char caught[16];
        ssize_t got = 0;
        while ((got = ::read(g_wakeFds[0], caught, sizeof caught)) > 0) {
            for (ssize_t i = 0; i < got; ++i)
                m_stop(caught[i]);
        }
    });

    struct sigaction action = {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read of the terminal ends with EINTR
    for (const int signal : m_signals)
        ::sigaction(signal, &action, &g_previous[signal]);
}

StopOnSignal::~StopOnSignal()
{
    if (!m_notifier)
        return;
    for (const int signal : m_signals)
        ::sigaction(signal, &g_previous[signal], nullptr);
    m_notifier.reset();
    ::close(g_wakeFds[0]);
    ::close(g_wakeFds[1]);
    g_wakeFds[0] = g_wakeFds[1] = -1;
}

int StopOnSignal::FirstSignal()
{
    return g_firstSignal;
}

void EndAsSignalled(int signal)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);  // a signal whose default is to be ignored
}
