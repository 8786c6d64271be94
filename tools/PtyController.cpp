#include "PtyController.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <vector>

#include "Deadline.h"
#include "WriteAll.h"

namespace {

struct Answer {
    Deadline due;
    std::vector<std::uint8_t> bytes;
};

// What a chattering controller sends, over and over.
const std::uint8_t NOISE[4096] = {};

// Bytes through the wake pipe: stop serving, or look at the chatter switch again.
constexpr char WAKE_STOP = 0;
constexpr char WAKE_CHATTER = 1;

std::int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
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
    // Answers wait for room; chatter takes what room there is and never blocks.
    Require(::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK) == 0, "cannot set the pseudo-terminal non-blocking");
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
    ::close(m_terminal);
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
    Wake(WAKE_STOP);
    m_thread.join();
    for (int* fd : {&m_master, &m_wake[0], &m_wake[1]}) {
        ::close(*fd);
        *fd = -1;
    }
}

void PtyController::Wake(char why)
{
    while (::write(m_wake[1], &why, 1) < 0 && errno == EINTR) {
    }
}

void PtyController::Chatter(bool on)
{
    m_chatter = on;
    Wake(WAKE_CHATTER);
}

// Reads commands from the host, lets the model answer, and sends each answer
// once its delay has passed; while chattering, also sends noise whenever the
// terminal has room. Ends when woken through the pipe to stop.
std::vector<std::int64_t> PtyController::CommandArrivalsNs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrivalsNs;
}

void PtyController::Serve()
{
    std::deque<Answer> answers;
    std::uint8_t buffer[512];
    for (;;) {
        const bool chatter = m_chatter;
        pollfd watch[2] = {{m_master, static_cast<short>(chatter ? POLLIN | POLLOUT : POLLIN), 0},
                           {m_wake[0], POLLIN, 0}};
        const int timeout = answers.empty() ? -1 : answers.front().due.RemainingMs();
        if (::poll(watch, 2, timeout) < 0 && errno != EINTR)
            return;
        if (watch[1].revents != 0) {
            char why = WAKE_STOP;
            if (::read(m_wake[0], &why, 1) != 1 || why == WAKE_STOP)
                return;
        }
        if (chatter && (watch[0].revents & POLLOUT) != 0) {
            // What does not fit is dropped, as a flooded line drops it.
            const ssize_t sent = ::write(m_master, NOISE, sizeof NOISE);
            static_cast<void>(sent);
        }
        if ((watch[0].revents & POLLIN) != 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                const std::int64_t arrivedNs = MonotonicNs();
                std::lock_guard<std::mutex> lock(m_mutex);
                const std::size_t known = m_model.commands.size();
                auto bytes = m_model.Receive(buffer, static_cast<std::size_t>(n));
                // Commands forgotten meanwhile take their arrival times with them.
                if (m_arrivalsNs.size() > known)
                    m_arrivalsNs.resize(known);
                m_arrivalsNs.resize(m_model.commands.size(), arrivedNs);
                if (!bytes.empty()) {
                    answers.push_back({Deadline::In(m_model.faults.replyDelayMs), std::move(bytes)});
                }
            }
        }
        while (!answers.empty() && answers.front().due.Passed()) {
            WriteAll(m_master, answers.front().bytes);
            answers.pop_front();
        }
    }
}
