// How closely a profile keeps time where it matters: at the controllers. The
// runner engine plays steps of 1 s with changing percents (60 by default) on
// two emulated controllers on pseudo-terminals, over the real serial bus;
// each controller notes when each command arrives (CLOCK_MONOTONIC). In the
// same run a floor sends the same commands over the same bus from a loop that
// sleeps to absolute deadlines (clock_nanosleep, TIMER_ABSTIME). Both are
// measured idle and with two busy loops on the cores, in rounds that take
// turns, so a noisy minute weighs on both; the summary gives each figure's
// median over the rounds.
//
// Step k is due k seconds after the moment the run was started; the figures
// are |arrival - due| per step (so they include the wire's own latency) and
// the drift of the last step. Everything runs on core 0 (the busy loops on
// cores 0 and 1), as a pty's latency depends on where its two ends run.
//
// Usage: bench_runner [steps] [rounds]   (60 and 1 by default; a round takes
// about 2 x steps seconds idle and as much loaded)

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "CReror.h"
#include "PanelCommands.h"
#include "ProfileRun.h"
#include "ProfileRunner.h"
#include "PtyController.h"
#include "QtTimerHost.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

namespace {

constexpr std::int64_t STEP_NS = 1'000'000'000;

struct Figures {
    double meanMs = 0;
    double maxMs = 0;
    int maxStep = 0;
    double driftMs = 0;
    std::size_t steps = 0;
};

void PinTo(int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Two processes spinning, one on each core, until stopped.
class BusyLoops {
public:
    BusyLoops()
    {
        for (int core = 0; core < 2; ++core) {
            const pid_t child = ::fork();
            if (child == 0) {
                PinTo(core);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            m_children.push_back(child);
        }
    }
    ~BusyLoops()
    {
        for (pid_t child : m_children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

private:
    std::vector<pid_t> m_children;
};

std::vector<ProfileStep> Profile(int steps)
{
    std::vector<ProfileStep> profile;
    for (int k = 0; k < steps; ++k) {
        ProfileStep step;
        step.duration = 1;
        step.percentA = 5 + (k * 37) % 95;
        step.percentB = 100 - (k * 23) % 95;
        profile.push_back(step);
    }
    return profile;
}

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// How the commands each controller got from `from` on, one per step, kept to
// a schedule that began at `startNs`.
Figures Measure(std::span<PtyController* const> controllers, std::span<const std::size_t> from, std::int64_t startNs,
                int steps)
{
    Figures figures;
    double sum = 0;
    for (std::size_t c = 0; c < controllers.size(); ++c) {
        const std::vector<std::int64_t> arrivals = controllers[c]->CommandArrivalsNs();
        if (arrivals.size() < from[c] + static_cast<std::size_t>(steps))
            continue;
        for (int k = 0; k < steps; ++k) {
            const double errorMs =
                static_cast<double>(arrivals[from[c] + static_cast<std::size_t>(k)] - (startNs + k * STEP_NS)) / 1e6;
            sum += std::fabs(errorMs);
            if (std::fabs(errorMs) > figures.maxMs) {
                figures.maxMs = std::fabs(errorMs);
                figures.maxStep = k;
            }
            ++figures.steps;
            if (k == steps - 1 && std::fabs(errorMs) > std::fabs(figures.driftMs))
                figures.driftMs = errorMs;
        }
    }
    figures.meanMs = figures.steps ? sum / static_cast<double>(figures.steps) : 0;
    return figures;
}

struct NoListener final : IRunListener {
    void StepStarted(const StepStart&) override {}
    void ProgressStep() override {}
    void PauseNeeded(int) override {}
    void RunEnded(bool) override { QCoreApplication::quit(); }
};

struct Rig {
    PtyController a{"Reror Bench A", "B0001"};
    PtyController b{"Reror Bench B", "B0002"};
    SerialBus bus{{PortOf(a), PortOf(b)}};
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    CReror panels[4]{CReror(link), CReror(link), CReror(link), CReror(link)};
    PtyController* const controllers[2] = {&a, &b};

    static ControllerPort PortOf(PtyController& controller)
    {
        return controller.WithModel([&](ControllerModel& model) {
            return ControllerPort{controller.Path(), model.description, model.serial};
        });
    }

    std::vector<std::size_t> Marks() { return {a.CommandArrivalsNs().size(), b.CommandArrivalsNs().size()}; }
};

Figures RunRunner(Rig& rig, const std::vector<ProfileStep>& profile)
{
    const std::vector<std::size_t> from = rig.Marks();
    QtTimerHost timers;
    NoListener listener;
    ProfileRunner runner(rig.panels, timers, [&] { return std::span<const ProfileStep>(profile); }, listener);
    const std::int64_t startNs = MonotonicNs();
    runner.Start(RunMode::Once);
    QCoreApplication::exec();
    return Measure(rig.controllers, from, startNs, static_cast<int>(profile.size()));
}

// The floor: the same commands over the same bus, each step sent at an
// absolute deadline with nothing else to do.
Figures RunFloor(Rig& rig, const std::vector<ProfileStep>& profile)
{
    const std::vector<std::size_t> from = rig.Marks();
    const std::int64_t startNs = MonotonicNs();
    timespec due{static_cast<time_t>(startNs / 1'000'000'000), static_cast<long>(startNs % 1'000'000'000)};
    for (const ProfileStep& step : profile) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
        for (int panel = 0; panel < 2; ++panel)
            DrivePanel(rig.panels[panel], StepPercent(step, panel));
        due.tv_sec += 1;
    }
    for (int panel = 0; panel < 2; ++panel)
        SendOutputOff(rig.panels[panel]);
    return Measure(rig.controllers, from, startNs, static_cast<int>(profile.size()));
}

void Print(const char* what, const Figures& f)
{
    std::printf("  %-7s mean |arrival - due| %7.3f ms, max %7.3f ms", what, f.meanMs, f.maxMs);
    if (f.maxStep >= 0)
        std::printf(" (step %d)", f.maxStep);
    std::printf(", drift at the last step %+8.3f ms (%zu arrivals)\n", f.driftMs, f.steps);
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each figure's median over the rounds: one noisy round does not decide it.
Figures Median(const std::vector<Figures>& rounds)
{
    auto each = [&](double Figures::*figure) {
        std::vector<double> values;
        for (const Figures& round : rounds)
            values.push_back(round.*figure);
        return MedianOf(values);
    };
    Figures median;
    median.meanMs = each(&Figures::meanMs);
    median.maxMs = each(&Figures::maxMs);
    median.maxStep = -1;
    median.driftMs = each(&Figures::driftMs);
    median.steps = rounds.front().steps;
    return median;
}

}  // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    PinTo(0);
    QCoreApplication app(argc, argv);
    Rig rig;
    DiscoverPanels(rig.panels, rig.link, nullptr);
    if (rig.panels[0].m_simulated || rig.panels[0].m_deviceCount != 2) {
        std::fprintf(stderr, "the two emulated controllers could not be set up\n");
        return 1;
    }
    const std::vector<ProfileStep> profile = Profile(steps);
    std::printf("%d steps of 1 s on 2 controllers over the serial bus on ptys, arrival times at the controllers, "
                "%d round(s)\n",
                steps, rounds);

    const char* names[] = {"idle", "loaded (two busy loops)"};
    for (int loaded = 0; loaded < 2; ++loaded) {
        std::unique_ptr<BusyLoops> load;
        if (loaded)
            load = std::make_unique<BusyLoops>();
        // The busy loops get going before anything is timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::printf("%s:\n", names[loaded]);
        std::vector<Figures> runnerRounds;
        std::vector<Figures> floorRounds;
        for (int round = 1; round <= rounds; ++round) {
            runnerRounds.push_back(RunRunner(rig, profile));
            floorRounds.push_back(RunFloor(rig, profile));
            if (rounds > 1) {
                std::printf(" round %d\n", round);
                Print("runner", runnerRounds.back());
                Print("floor", floorRounds.back());
            }
        }
        const Figures runner = Median(runnerRounds);
        const Figures floor = Median(floorRounds);
        if (rounds > 1)
            std::printf(" median of the rounds\n");
        Print("runner", runner);
        Print("floor", floor);
        std::printf("  runner/floor ratio of the mean %.2f (goal <= 3; runner goal: mean <= %s, drift <= %s)\n",
                    floor.meanMs > 0 ? runner.meanMs / floor.meanMs : 0.0, loaded ? "3 ms" : "1 ms",
                    loaded ? "5 ms" : "2 ms");
    }
    return 0;
}
