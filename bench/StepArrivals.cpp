/*
 * Benchmarks how closely 1 s step commands arrive on schedule at two emulated controllers that
 * record each command's arrival time. Either the runner engine or a floor loop sleeping to
 * absolute deadlines sends the steps over the same ControllerPair's bus, link and panels. Marks
 * taken before a run tell Measure where that run's arrivals begin, and Measure compares them
 * against start plus k seconds. CompareIdleAndLoaded alternates subject and floor rounds, first
 * idle and then beside BusyLoops, and prints the medians.
 */
#include "StepArrivals.h"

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
#include <optional>
#include <thread>

#include <QCoreApplication>

#include "PanelCommands.h"
#include "ProfileRunner.h"
#include "QtTimerHost.h"
#include "RunRecorder.h"
#include "ProfileRun.h"
#include "Scaling.h"

namespace {

// The bus's port entry takes the controller's device path and the description and serial read
// through WithModel.
ControllerPort PortOf(PtyController& controller)
{
    return controller.WithModel([&](ControllerModel& model) {
        return ControllerPort{controller.Path(), model.description, model.serial};
    });
}

// maxStep is -1 for medians, so the step is printed only for a single round's figures.
void Print(const char* what, const Figures& f)
{
    std::printf("  %-7s mean |arrival - due| %7.3f ms, max %7.3f ms", what, f.meanMs, f.maxMs);
    if (f.maxStep >= 0)
        std::printf(" (step %d)", f.maxStep);
    std::printf(", drift at the last step %+8.3f ms (%zu arrivals)\n", f.driftMs, f.arrivals);
}

// Each figure's median over the rounds: one noisy round does not decide it.
Figures Median(const std::vector<Figures>& rounds)
{
    // A single round is returned whole, with its maxStep. Otherwise maxStep stays -1 and arrivals
    // is taken from the first round.
    if (rounds.size() == 1)
        return rounds.front();
    // Gathers one member, named by a pointer to member, from every round and takes the median of
    // those values.
    auto each = [&](double Figures::*figure) {
        std::vector<double> values;
        for (const Figures& round : rounds)
            values.push_back(round.*figure);
        return MedianOf(values);
    };
    Figures median;
    median.meanMs = each(&Figures::meanMs);
    median.maxMs = each(&Figures::maxMs);
    median.driftMs = each(&Figures::driftMs);
    median.arrivals = rounds.front().arrivals;
    return median;
}

}  // namespace

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Needs at least one value. An even count averages the two middle values: {1, 3, 4, 8} gives
    // (3 + 4) / 2 = 3.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

RunSize ReadRunSize(int argc, char** argv)
{
    RunSize size;
    // Steps are raised to at least 2 and rounds to at least 1; atoi gives 0 for text that is not a
    // number, so "abc" yields 2 steps.
    if (argc > 1)
        size.steps = std::max(2, std::atoi(argv[1]));
    if (argc > 2)
        size.rounds = std::max(1, std::atoi(argv[2]));
    return size;
}

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds joined into one count from an unspecified origin; only differences
    // between calls mean anything.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void PinTo(int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
}

BusyLoops::BusyLoops()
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

BusyLoops::~BusyLoops()
{
    // SIGKILL cannot be caught, and waitpid then reaps each child so none is left as a zombie.
    for (pid_t child : m_children) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

std::vector<ProfileStep> ChangingSteps(int count)
{
    std::vector<ProfileStep> profile;
    for (int k = 0; k < count; ++k) {
        ProfileStep step;
        step.duration = 1;
        // A stays within 5..99 and B within 6..100: step 0 gives A 5, B 100, and step 1 gives A
        // 42, B 77.
        step.percentA = 5 + (k * 37) % 95;
        step.percentB = 100 - (k * 23) % 95;
        profile.push_back(step);
    }
    return profile;
}

Figures Measure(std::span<PtyController* const> controllers, std::span<const std::size_t> marks,
                std::optional<std::int64_t> startNs, int steps)
{
    Figures figures;
    double sum = 0;
    for (std::size_t c = 0; c < controllers.size(); ++c) {
        const std::vector<std::int64_t> arrivals = controllers[c]->CommandArrivalsNs();
        // A controller with fewer arrivals since its mark than there are steps is left out
        // entirely, so the figures may count only the other one.
        if (arrivals.size() < marks[c] + static_cast<std::size_t>(steps))
            continue;
        auto arrival = [&](int k) { return arrivals[marks[c] + static_cast<std::size_t>(k)]; };
        std::int64_t start = 0;
        if (startNs) {
            start = *startNs;
        } else {
            // Each arrival minus k seconds estimates the start, and their median becomes it, so a
            // steady latency drops out: arrivals at 5.002, 6.003 and 7.002 s give phases 5.002,
            // 5.003 and 5.002, so the start is 5.002 s.
            std::vector<double> phases;
            for (int k = 0; k < steps; ++k)
                phases.push_back(static_cast<double>(arrival(k) - k * STEP_NS));
            start = static_cast<std::int64_t>(MedianOf(phases));
        }
        for (int k = 0; k < steps; ++k) {
            // Signed error of step k against start + k·STEP_NS, in ms; a positive value means
            // late.
            const double errorMs = static_cast<double>(arrival(k) - (start + k * STEP_NS)) / 1e6;
            sum += std::fabs(errorMs);
            if (std::fabs(errorMs) > figures.maxMs) {
                figures.maxMs = std::fabs(errorMs);
                figures.maxStep = k;
            }
            ++figures.arrivals;
            // Keeps the signed last-step error of whichever controller's is larger in magnitude.
            if (k == steps - 1 && std::fabs(errorMs) > std::fabs(figures.driftMs))
                figures.driftMs = errorMs;
        }
    }
    // Zero when no controller had enough arrivals to be measured.
    figures.meanMs = figures.arrivals ? sum / static_cast<double>(figures.arrivals) : 0;
    return figures;
}

// Members are built in declaration order: a and b come before the bus that lists their ports, and
// bus, clock and prompts come before the link. Reordering the fields would hand those constructors
// unbuilt objects.
ControllerPair::ControllerPair(const char* serialA, const char* serialB)
    : a("Reror Bench A", serialA),
      b("Reror Bench B", serialB),
      bus({PortOf(a), PortOf(b)}),
      link{bus, clock, prompts},
      panels{CReror(link), CReror(link), CReror(link), CReror(link)},
      controllers{&a, &b}
{
}

bool ControllerPair::Discover()
{
    DiscoverPanels(panels, link, nullptr);
    // Succeeds only when the first panel is not simulated and counts both controllers.
    return !panels[0].m_simulated && panels[0].m_deviceCount == 2;
}

std::vector<std::size_t> ControllerPair::Marks()
{
    // Counts from before a run, so Measure skips the commands that came earlier.
    return {a.CommandArrivalsNs().size(), b.CommandArrivalsNs().size()};
}

namespace {

struct QuitAtTheEnd final : IRunListener {
    void StepStarted(const StepStart&) override {}
    void ProgressStep() override {}
    void PauseNeeded(int) override {}
    // Only the run's end matters: it leaves the event loop entered in PlayWithRunner.
    void RunEnded(bool) override { QCoreApplication::quit(); }
};

}  // namespace

std::int64_t PlayWithRunner(ControllerPair& pair, std::span<const ProfileStep> profile,
                            const std::string& journalFolder)
{
    QtTimerHost timers;
    QuitAtTheEnd quit;
    std::optional<RunRecorder> recorder;
    if (!journalFolder.empty())
        recorder.emplace(quit, timers, pair.panels, journalFolder);
    // With a journal, the recorder, which was built with quit, is the runner's listener; otherwise
    // quit listens directly.
    IRunListener& listener = recorder ? static_cast<IRunListener&>(*recorder) : quit;
    ProfileRunner runner(pair.panels, timers, [&] { return profile; }, listener);
    // The journal is made between the click and the run's start, as the
    // window makes it: its cost counts against the first step.
    const std::int64_t startNs = MonotonicNs();
    if (recorder)
        recorder->Begin(std::string(), profile, RunMode::Once);
    runner.Start(RunMode::Once);
    // Blocks until QuitAtTheEnd quits at the run's end.
    QCoreApplication::exec();
    return startNs;
}

Figures RunFloor(ControllerPair& pair, std::span<const ProfileStep> profile, FloorReference reference)
{
    const std::vector<std::size_t> marks = pair.Marks();
    const std::int64_t startNs = MonotonicNs();
    // The first deadline is the start itself, so step 0 goes out at once. Each later deadline is
    // one second further on an absolute clock, so oversleeping on one step does not push back the
    // next.
    timespec due{static_cast<time_t>(startNs / 1'000'000'000), static_cast<long>(startNs % 1'000'000'000)};
    for (const ProfileStep& step : profile) {
        // A nonzero return, such as an interrupting signal, means the deadline may not have
        // passed, so the sleep is repeated.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
        }
        for (int panel = 0; panel < 2; ++panel) {
            const std::int32_t percent = StepPercent(step, panel);
            // A percent of 0 switches the panel off instead of sending a level.
            if (percent == 0)
                SendOutputOff(pair.panels[panel]);
            else
                SendOutputOn(pair.panels[panel], PercentToLevel(percent));
        }
        due.tv_sec += 1;
    }
    // These off commands come after the profile's steps, beyond what Measure counts.
    for (int panel = 0; panel < 2; ++panel)
        SendOutputOff(pair.panels[panel]);
    return Measure(pair.controllers, marks,
                   reference == FloorReference::Start ? std::optional<std::int64_t>(startNs) : std::nullopt,
                   static_cast<int>(profile.size()));
}

void CompareIdleAndLoaded(const char* subject, int rounds, const std::function<Figures()>& runSubject,
                          const std::function<Figures()>& runFloor, const Goals& goals)
{
    const char* names[] = {"idle", "loaded (two busy loops)"};
    for (int loaded = 0; loaded < 2; ++loaded) {
        // The idle pass comes first; in the loaded pass the busy loops live until load goes out of
        // scope at the end of that pass.
        std::unique_ptr<BusyLoops> load;
        if (loaded)
            load = std::make_unique<BusyLoops>();
        // The busy loops get going before anything is timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::printf("%s:\n", names[loaded]);
        std::vector<Figures> subjectRounds;
        std::vector<Figures> floorRounds;
        for (int round = 1; round <= rounds; ++round) {
            // Subject and floor alternate within each round, so both meet much the same conditions
            // over the pass.
            subjectRounds.push_back(runSubject());
            floorRounds.push_back(runFloor());
            if (rounds > 1) {
                std::printf(" round %d\n", round);
                Print(subject, subjectRounds.back());
                Print("floor", floorRounds.back());
            }
        }
        const Figures median = Median(subjectRounds);
        const Figures floor = Median(floorRounds);
        if (rounds > 1)
            std::printf(" median of the rounds\n");
        Print(subject, median);
        Print("floor", floor);
        // The ratio prints as 0 when the floor's mean is 0, rather than dividing by zero.
        std::printf("  %s/floor ratio of the mean %.2f (goals: %s)\n", subject,
                    floor.meanMs > 0 ? median.meanMs / floor.meanMs : 0.0, loaded ? goals.loaded : goals.idle);
        std::fflush(stdout);
    }
}
