// The same timing as bench_runner, through the program the operator uses: the
// verrin program, started offscreen with --port on two emulated controllers,
// runs the profile in its window (a script starts it with `verrinctl run FILE
// --wait` over a private session bus), so the window's views of every step,
// its busy cursor and its event loop all take their share. The moment the
// program starts the run is not known here, so step k is due k seconds after
// the phase the steps kept best (the median of arrival minus k seconds), for
// the window and the floor alike; the wire's latency is left out. The floor,
// in the same run, is bench_runner's: an absolute-deadline loop on a second
// pair of emulated controllers.
//
// Usage: bench_window_runner [steps] [rounds]   (60 and 1 by default; a round
// takes about 2 x steps seconds idle and as much loaded)

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>

#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "StepArrivals.h"

namespace {

using namespace std::chrono_literals;

bool CameUpOnTheBus(const QString& address)
{
    QDBusConnection probe = QDBusConnection::connectToBus(address, "probe");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!probe.interface()->isServiceRegistered("org.verrin.Verrin").value()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto [steps, rounds] = ReadRunSize(argc, argv);
    PinTo(0);
    QCoreApplication app(argc, argv);
    PrivateSessionBus sessionBus;
    if (sessionBus.Address().isEmpty()) {
        std::fprintf(stderr, "dbus-daemon could not be started\n");
        return 1;
    }
    ControllerPair floorPair("B0001", "B0002");
    if (!floorPair.Discover()) {
        std::fprintf(stderr, "the floor's emulated controllers could not be set up\n");
        return 1;
    }

    const std::vector<ProfileStep> profile = ChangingSteps(steps);
    QTemporaryDir folder;
    const QString profilePath = folder.filePath("bench.profile");
    if (WriteProfileFile(profilePath.toStdString(), profile).status != FileStatus::Ok) {
        std::fprintf(stderr, "the profile could not be written\n");
        return 1;
    }

    PtyController c{"Reror Bench C", "B0003"};
    PtyController d{"Reror Bench D", "B0004"};
    PtyController* const programControllers[] = {&c, &d};
    QProcessEnvironment environment = sessionBus.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(VERRIN_PROGRAM,
                  {"--port", QString::fromStdString(c.Path()), "--port", QString::fromStdString(d.Path())});
    if (!CameUpOnTheBus(sessionBus.Address())) {
        std::fprintf(stderr, "verrin did not come up on the bus\n");
        return 1;
    }

    auto runInTheWindow = [&] {
        const std::vector<std::size_t> marks = {c.CommandArrivalsNs().size(), d.CommandArrivalsNs().size()};
        QProcess ctl;
        ctl.setProcessEnvironment(environment);
        ctl.start(VERRINCTL_PROGRAM, {"run", profilePath, "--wait"});
        if (!ctl.waitForFinished(-1) || ctl.exitCode() != 0)
            std::fprintf(stderr, "verrinctl run failed: %s\n", ctl.readAllStandardError().constData());
        return Measure(programControllers, marks, std::nullopt, steps);
    };

    std::printf("%d steps of 1 s run by the verrin window on 2 controllers on ptys, arrival times at the "
                "controllers, %d round(s)\n",
                steps, rounds);
    CompareIdleAndLoaded("window", rounds, runInTheWindow,
                         [&] { return RunFloor(floorPair, profile, FloorReference::BestPhase); });

    program.terminate();
    program.waitForFinished(5000);
    return 0;
}
