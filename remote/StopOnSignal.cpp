#include "StopOnSignal.h"

#include <array>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

constexpr std::array kStopSignals{SIGINT, SIGTERM};

// The handler may only do what is async-signal-safe: it writes one byte to a
// pipe whose reading end the event loop watches.
int g_wakeFds[2] = {-1, -1};
struct sigaction g_previous[kStopSignals.size()];

extern "C" void WakeEventLoop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFds[1], &byte, 1);
}

}  // namespace

StopOnSignal::StopOnSignal(std::function<void()> stop) : m_stop(std::move(stop))
{
    if (::pipe2(g_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_wakeFds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char drained[16];
        while (::read(g_wakeFds[0], drained, sizeof drained) > 0) {
        }
        m_stop();
    });

    struct sigaction action = {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read of the terminal ends with EINTR
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &g_previous[i]);
}

StopOnSignal::~StopOnSignal()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
    m_notifier.reset();
    ::close(g_wakeFds[0]);
    ::close(g_wakeFds[1]);
    g_wakeFds[0] = g_wakeFds[1] = -1;
}
