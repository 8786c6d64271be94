// How closely a profile keeps time where it matters: at the controllers. The
// runner engine plays 60 steps of 1 s with changing percents on two emulated
// controllers on pseudo-terminals, over the real serial bus; each controller
// notes when each command arrives (CLOCK_MONOTONIC). In the same run a floor
// sends the same commands over the same bus from a loop that sleeps to
// absolute deadlines (clock_nanosleep, TIMER_ABSTIME). Both are measured idle
// and with two busy loops on the cores. Step k is due k seconds after the
// first step's command arrived; the figures are |arrival - due| per step and
// the drift of the last step. Everything runs on core 0 (the busy loops on
// cores 0 and 1), as a pty's latency depends on where its two ends run.
//
// Usage: bench_runner [steps]   (60 by default; about 4 x steps seconds)

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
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

// Arrival times of the commands each controller got from `from` on, one per step.
Figures Measure(std::span<PtyController* const> controllers, std::span<const std::size_t> from, int steps)
{
    Figures figures;
    double sum = 0;
    for (std::size_t c = 0; c < controllers.size(); ++c) {
        const std::vector<std::int64_t> arrivals = controllers[c]->CommandArrivalsNs();
        if (arrivals.size() < from[c] + static_cast<std::size_t>(steps))
            continue;
        const std::int64_t first = arrivals[from[c]];
        for (int k = 1; k < steps; ++k) {
            const double errorMs =
                static_cast<double>(arrivals[from[c] + static_cast<std::size_t>(k)] - (first + k * STEP_NS)) / 1e6;
            sum += std::fabs(errorMs);
            figures.maxMs = std::max(figures.maxMs, std::fabs(errorMs));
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
    runner.Start(RunMode::Once);
    QCoreApplication::exec();
    return Measure(rig.controllers, from, static_cast<int>(profile.size()));
}

// The floor: the same commands over the same bus, each step sent at an
// absolute deadline with nothing else to do.
Figures RunFloor(Rig& rig, const std::vector<ProfileStep>& profile)
{
    const std::vector<std::size_t> from = rig.Marks();
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (const ProfileStep& step : profile) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
        for (int panel = 0; panel < 2; ++panel)
            DrivePanel(rig.panels[panel], StepPercent(step, panel));
        due.tv_sec += 1;
    }
    for (int panel = 0; panel < 2; ++panel)
        SendOutputOff(rig.panels[panel]);
    return Measure(rig.controllers, from, static_cast<int>(profile.size()));
}

void Print(const char* what, const Figures& f)
{
    std::printf("  %-7s mean |arrival - due| %7.3f ms, max %7.3f ms, drift at the last step %+8.3f ms (%zu steps)\n",
                what, f.meanMs, f.maxMs, f.driftMs, f.steps);
}

}  // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    PinTo(0);
    QCoreApplication app(argc, argv);
    Rig rig;
    DiscoverPanels(rig.panels, rig.link, nullptr);
    if (rig.panels[0].m_simulated || rig.panels[0].m_deviceCount != 2) {
        std::fprintf(stderr, "the two emulated controllers could not be set up\n");
        return 1;
    }
    const std::vector<ProfileStep> profile = Profile(steps);
    std::printf("%d steps of 1 s on 2 controllers over the serial bus on ptys, arrival times at the controllers\n",
                steps);

    const char* names[] = {"idle", "loaded (two busy loops)"};
    for (int loaded = 0; loaded < 2; ++loaded) {
        std::unique_ptr<BusyLoops> load;
        if (loaded)
            load = std::make_unique<BusyLoops>();
        const Figures runner = RunRunner(rig, profile);
        const Figures floor = RunFloor(rig, profile);
        std::printf("%s:\n", names[loaded]);
        Print("runner", runner);
        Print("floor", floor);
        std::printf("  runner/floor ratio of the mean %.2f (goal <= 3; runner goal: mean <= %s, drift <= %s)\n",
                    floor.meanMs > 0 ? runner.meanMs / floor.meanMs : 0.0, loaded ? "3 ms" : "1 ms",
                    loaded ? "5 ms" : "2 ms");
    }
    return 0;
}
