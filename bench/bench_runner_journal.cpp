// Whether keeping a run journal costs the profile its timing at the
// controllers. The runner engine plays steps of 1 s (60 by default) on two
// emulated controllers on pseudo-terminals, once with the run recorder
// writing a journal row for each step into a folder (the system's temporary
// folder unless one is named), once without; the second is the floor. Both
// are measured idle and with two busy loops, in rounds that take turns; the
// journal is created between the start and the first step, as the window
// creates it, so its cost counts against the first step.
//
// Usage: bench_runner_journal [steps] [rounds] [folder]   (60, 1 and a fresh
// temporary folder by default)

#include <chrono>
#include <cstdio>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "StepArrivals.h"

namespace {

Figures Play(ControllerPair& pair, std::span<const ProfileStep> profile, const std::string& journalFolder)
{
    // The last run's offs are posted; one the loaded emulator took in only
    // after its time-out must not count as this run's first command.
    for (int panel = 0; panel < 2; ++panel)
        pair.panels[panel].FinishPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<std::size_t> marks = pair.Marks();
    const std::int64_t startNs = PlayWithRunner(pair, profile, journalFolder);
    return Measure(pair.controllers, marks, startNs, static_cast<int>(profile.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto [steps, rounds] = ReadRunSize(argc, argv);
    PinTo(0);
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const std::string folder = argc > 3 ? argv[3] : temporary.path().toStdString();
    ControllerPair pair("J0001", "J0002");
    if (!pair.Discover()) {
        std::fprintf(stderr, "the two emulated controllers could not be set up\n");
        return 1;
    }
    const std::vector<ProfileStep> profile = ChangingSteps(steps);
    std::printf("%d steps of 1 s on 2 controllers over the serial bus on ptys, arrival times at the controllers, "
                "the runner with its journal in %s against the runner without one (the floor), %d round(s)\n",
                steps, folder.c_str(), rounds);
    CompareIdleAndLoaded(
        "with journal", rounds, [&] { return Play(pair, profile, folder); },
        [&] { return Play(pair, profile, std::string()); });
    return 0;
}
