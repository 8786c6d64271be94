#include "PtyController.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Answer {
    SteadyClock::time_point due;
    std::vector<std::uint8_t> bytes;
};

int MsUntil(SteadyClock::time_point due)
{
    const auto left = due - SteadyClock::now();
    if (left <= SteadyClock::duration::zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

PtyController::PtyController(std::string description, std::string serial)
    : m_model(std::move(description), std::move(serial))
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    Require(m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0, "no pseudo-terminal");
    m_path = ::ptsname(m_master);
    m_terminal = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    Require(m_terminal >= 0, "cannot open the terminal side");
    termios raw{};
    ::tcgetattr(m_terminal, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_terminal, TCSANOW, &raw);
    Require(::pipe2(m_wake, O_CLOEXEC) == 0, "no pipe");
    m_thread = std::thread([this] { Serve(); });
}

PtyController::~PtyController()
{
    Vanish();
}

termios PtyController::LineSettings() const
{
    termios settings{};
    ::tcgetattr(m_terminal, &settings);
    return settings;
}

void PtyController::Vanish()
{
    if (m_master < 0)
        return;
    const char stop = 0;
    while (::write(m_wake[1], &stop, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    for (int* fd : {&m_master, &m_terminal, &m_wake[0], &m_wake[1]}) {
        ::close(*fd);
        *fd = -1;
    }
}

// Reads commands from the host, lets the model answer, and sends each answer
// once its delay has passed. Ends when woken through the pipe.
void PtyController::Serve()
{
    std::deque<Answer> answers;
    std::uint8_t buffer[512];
    for (;;) {
        pollfd watch[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int timeout = answers.empty() ? -1 : MsUntil(answers.front().due);
        if (::poll(watch, 2, timeout) < 0 && errno != EINTR)
            return;
        if (watch[1].revents != 0)
            return;
        if ((watch[0].revents & POLLIN) != 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                auto bytes = m_model.Receive(buffer, static_cast<std::size_t>(n));
                if (!bytes.empty()) {
                    const auto due = SteadyClock::now() + std::chrono::milliseconds(m_model.faults.replyDelayMs);
                    answers.push_back({due, std::move(bytes)});
                }
            }
        }
        while (!answers.empty() && MsUntil(answers.front().due) == 0) {
            WriteAll(m_master, answers.front().bytes);
            answers.pop_front();
        }
    }
}
