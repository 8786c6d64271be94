// Whether a panel that never answers holds up the others. The runner engine
// plays steps of 1 s on two emulated controllers on pseudo-terminals; panel A
// (whose commands go out first) is told to stay silent, so each of its
// commands waits out the 250 ms time-out. Panel B's arrival times, taken at
// the controller, are set against the same runner's with both panels
// answering, in the same run, idle and with two busy loops.
//
// Usage: bench_silent_panel [steps] [rounds]   (60 and 1 by default)

#include <cstdio>
#include <span>
#include <vector>

#include <QCoreApplication>

#include "StepArrivals.h"

namespace {

void SilenceA(ControllerPair& pair, bool silent)
{
    pair.a.WithModel([silent](ControllerModel& model) { model.faults.silentToAll = silent; });
}

// Panel B's arrivals while the runner plays the profile.
Figures RunWithA(ControllerPair& pair, std::span<const ProfileStep> profile, bool aSilent)
{
    SilenceA(pair, aSilent);
    const std::vector<std::size_t> marks = pair.Marks();
    const std::int64_t startNs = PlayWithRunner(pair, profile);
    pair.panels[0].FinishPosted();
    SilenceA(pair, false);
    PtyController* const b[] = {&pair.b};
    const std::size_t bMark[] = {marks[1]};
    return Measure(b, bMark, startNs, static_cast<int>(profile.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto [steps, rounds] = ReadRunSize(argc, argv);
    PinTo(0);
    QCoreApplication app(argc, argv);
    ControllerPair pair("S0001", "S0002");
    if (!pair.Discover()) {
        std::fprintf(stderr, "the two emulated controllers could not be set up\n");
        return 1;
    }
    const std::vector<ProfileStep> profile = ChangingSteps(steps);
    std::printf("%d steps of 1 s; arrival times at panel B's controller with panel A silent, against the same "
                "runner with both answering (the floor), %d round(s)\n",
                steps, rounds);
    CompareIdleAndLoaded(
        "A silent", rounds, [&] { return RunWithA(pair, profile, true); },
        [&] { return RunWithA(pair, profile, false); });
    return 0;
}
