#pragma once

// What the runner benchmarks share: steps of 1 s timed where they matter, at
// emulated controllers on pseudo-terminals that note when each command
// arrives (CLOCK_MONOTONIC); a floor that sends the same commands from a loop
// sleeping to absolute deadlines; busy loops for the loaded figures; and the
// rounds that take turns between a subject and the floor.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CReror.h"
#include "Clock.h"
#include "ProfileStep.h"
#include "PtyController.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

constexpr std::int64_t STEP_NS = 1'000'000'000;

// The command line both benchmarks take: [steps] [rounds], 60 and 1 by default.
struct RunSize {
    int steps = 60;
    int rounds = 1;
};
RunSize ReadRunSize(int argc, char** argv);

struct Figures {
    double meanMs = 0;     // mean |arrival - due| over every step and controller
    double maxMs = 0;
    int maxStep = -1;      // the step of the largest error; -1 for a median
    double driftMs = 0;    // arrival - due of the last step, the larger of the controllers
    std::size_t arrivals = 0;
};

std::int64_t MonotonicNs();

// Moves the calling process (and what it starts later) onto one core.
void PinTo(int core);

// Two processes spinning, one on each core, from construction to destruction.
class BusyLoops {
public:
    BusyLoops();
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> m_children;
};

// `count` steps of 1 s whose percents for panels A and B change every step.
std::vector<ProfileStep> ChangingSteps(int count);

// Where each controller's commands from its mark on stand against a schedule
// of one command a second: from `startNs`, or, when the start is not known,
// from the phase the controller's commands kept best (the median of arrival
// minus k seconds), which leaves out the wire's latency.
Figures Measure(std::span<PtyController* const> controllers, std::span<const std::size_t> marks,
                std::optional<std::int64_t> startNs, int steps);

// Two emulated controllers held open over the serial bus as panels A and B.
struct ControllerPair {
    ControllerPair(const char* serialA, const char* serialB);

    // Discovery as the program runs it; false unless both became live panels.
    bool Discover();
    // How many commands each controller has had so far.
    std::vector<std::size_t> Marks();

    PtyController a;
    PtyController b;
    SerialBus bus;
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link;
    CReror panels[4];
    PtyController* const controllers[2];
};

// The runner engine plays the profile once on the pair, its timers on Qt's
// event loop (a QCoreApplication must exist); returns once the run has
// ended, with the moment it was started (MonotonicNs). With a journal folder
// the run keeps its journal there, as the window's runs do.
std::int64_t PlayWithRunner(ControllerPair& pair, std::span<const ProfileStep> profile,
                            const std::string& journalFolder = {});

// The floor: the profile's commands over the pair's bus, each step sent at an
// absolute deadline with nothing else to do, then both panels off; measured
// from its start, or like a subject whose start is not known.
enum class FloorReference { Start, BestPhase };
Figures RunFloor(ControllerPair& pair, std::span<const ProfileStep> profile,
                 FloorReference reference = FloorReference::Start);

// What the subject's figures are held to, idle and loaded, as printed.
struct Goals {
    const char* idle;
    const char* loaded;
};
// The runner's, wherever it plays the steps without a window on an X server.
inline constexpr Goals RUNNER_GOALS = {"ratio <= 3, mean <= 1 ms, drift <= 2 ms",
                                       "ratio <= 3, mean <= 3 ms, drift <= 5 ms"};

// Idle, then with two busy loops: `rounds` rounds of the subject and the
// floor in turn, each round printed when there are several, then each
// figure's median over the rounds and the ratio of the means.
void CompareIdleAndLoaded(const char* subject, int rounds, const std::function<Figures()>& runSubject,
                          const std::function<Figures()>& runFloor, const Goals& goals = RUNNER_GOALS);

double MedianOf(std::vector<double> values);
