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

#include <cstdio>
#include <span>
#include <vector>

#include <QCoreApplication>

#include "StepArrivals.h"

namespace {

Figures RunRunner(ControllerPair& pair, std::span<const ProfileStep> profile)
{
    const std::vector<std::size_t> marks = pair.Marks();
    const std::int64_t startNs = PlayWithRunner(pair, profile);
    return Measure(pair.controllers, marks, startNs, static_cast<int>(profile.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto [steps, rounds] = ReadRunSize(argc, argv);
    PinTo(0);
    QCoreApplication app(argc, argv);
    ControllerPair pair("B0001", "B0002");
    if (!pair.Discover()) {
        std::fprintf(stderr, "the two emulated controllers could not be set up\n");
        return 1;
    }
    const std::vector<ProfileStep> profile = ChangingSteps(steps);
    std::printf("%d steps of 1 s on 2 controllers over the serial bus on ptys, arrival times at the controllers, "
                "%d round(s)\n",
                steps, rounds);
    CompareIdleAndLoaded(
        "runner", rounds, [&] { return RunRunner(pair, profile); }, [&] { return RunFloor(pair, profile); });
    return 0;
}
