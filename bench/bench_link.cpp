// Round trip of a command through the serial bus to an emulated controller on
// a pseudo-terminal, against the floor of a bare write, poll and read on a
// pseudo-terminal, and the processor time a wait for a late answer costs.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QCoreApplication>

#include "CReror.h"
#include "Opcodes.h"
#include "PtyController.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int ROUNDS = 10;
constexpr int TRIPS_PER_ROUND = 300;
// The controller's reply delay is set below the 250 ms time-out given to Transact, so late answers
// still arrive in time.
constexpr std::uint32_t LATE_ANSWER_MS = 200;
constexpr int LATE_ANSWERS = 3;

// Both paths send the same two bytes.
const std::uint8_t OUTPUT_ON[] = {CMD_OUTPUT_ON, 101};

struct Figures {
    double medianUs;
    double p99Us;
};

// With 3,000 samples the median is index 1499 (0.5 × 2999 = 1499.5) and p99 is index 2969.
Figures Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.5), at(0.99)};
}

// Wall-clock microseconds spent in the call, whether it succeeded or not.
double MicrosecondsOf(const std::function<void()>& trip)
{
    const auto start = SteadyClock::now();
    trip();
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count();
}

// Processor time used by all threads of the process, in milliseconds. It is compared with the wall
// time of a wait.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The floor: the same two bytes out and one back on a raw pseudo-terminal.
class RawTerminal {
public:
    // cfmakeraw turns off echo and line editing, so the ACK byte is read as it comes.
    explicit RawTerminal(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        termios raw{};
        ::tcgetattr(m_fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_fd, TCSANOW, &raw);
    }
    ~RawTerminal() { ::close(m_fd); }

    bool RoundTrip()
    {
        if (::write(m_fd, OUTPUT_ON, sizeof OUTPUT_ON) != sizeof OUTPUT_ON)
            return false;
        pollfd watch{m_fd, POLLIN, 0};
        // The same 250 ms limit that Transact is given. No answer in that time counts as a failed
        // trip.
        if (::poll(&watch, 1, 250) != 1)
            return false;
        std::uint8_t answer = 0;
        // Only a single byte equal to ACK counts as success.
        return ::read(m_fd, &answer, 1) == 1 && answer == ACK;
    }

private:
    int m_fd;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    PtyController served("Reror Bench", "B0001");
    // The port list names the same path, name and serial as the emulated controller.
    SerialBus bus({{served.Path(), "Reror Bench", "B0001"}});
    SystemClock clock;
    RecordingPrompts prompts;
    CReror panel(RerorLink{bus, clock, prompts});
    panel.OpenReror(0);
    // The bench stops here rather than time a panel left simulated.
    if (panel.m_simulated) {
        std::fprintf(stderr, "the emulated controller could not be set up\n");
        return 1;
    }

    // A second controller gives the floor a terminal of its own.
    PtyController floorController("Reror Floor", "B0002");
    RawTerminal raw(floorController.Path());

    // Alternate the two in rounds so that both see the same machine load.
    std::vector<double> transact, floor;
    int failures = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        for (int i = 0; i < TRIPS_PER_ROUND; ++i)
            transact.push_back(MicrosecondsOf([&] { failures += panel.Transact(OUTPUT_ON, 2, 250) != LINK_OK; }));
        for (int i = 0; i < TRIPS_PER_ROUND; ++i)
            floor.push_back(MicrosecondsOf([&] { failures += !raw.RoundTrip(); }));
    }
    const Figures a = Summarise(transact);
    const Figures b = Summarise(floor);

    // The delay is set only after the timed rounds, so the round-trip figures are taken without
    // it.
    served.WithModel([](ControllerModel& model) { model.faults.replyDelayMs = LATE_ANSWER_MS; });
    double cpuMs = 0, waitMs = 0;
    for (int i = 0; i < LATE_ANSWERS; ++i) {
        const double cpuBefore = ProcessCpuMs();
        // For example, three 200 ms waits make about 600 ms in all. If 3 ms of CPU were used, the
        // report would print 0.5 %.
        waitMs += MicrosecondsOf([&] { failures += panel.Transact(OUTPUT_ON, 2, 250) != LINK_OK; }) / 1e3;
        cpuMs += ProcessCpuMs() - cpuBefore;
    }

    std::printf("(a) Transact through SerialBus, 2 bytes out, ack back: median %.1f us, p99 %.1f us (%zu round trips)\n",
                a.medianUs, a.p99Us, transact.size());
    std::printf("(b) raw pty write, poll, read (floor):                 median %.1f us, p99 %.1f us (%zu round trips)\n",
                b.medianUs, b.p99Us, floor.size());
    std::printf("ratio a/b: median %.2f, p99 %.2f (goal <= 1.5)\n", a.medianUs / b.medianUs, a.p99Us / b.p99Us);
    std::printf("(c) process CPU while Transact waits %u ms for a late answer: %.2f %% of the wait "
                "(%.2f ms CPU in %.1f ms, %d waits; goal <= 1 %%)\n",
                LATE_ANSWER_MS, 100.0 * cpuMs / waitMs, cpuMs, waitMs, LATE_ANSWERS);
    if (failures != 0)
        std::printf("failed round trips: %d\n", failures);
    // The exit status is nonzero if any trip failed, in any part.
    return failures == 0 ? 0 : 1;
}
