// The same timing as bench_runner, through the program the operator uses: the
// verrin program, started with --port on two emulated controllers, runs the
// profile in its window (a script starts it with `verrinctl run FILE --wait`
// over a private session bus), so the window's views of every step and its
// event loop all take their share. Timed twice: offscreen, and on an X server
// of the benchmark's own (Xvfb), where the window's painting reaches a real
// server as it does on a desktop. The moment the program starts the run is
// not known here, so step k is due k seconds after the phase the steps kept
// best (the median of arrival minus k seconds), for the window and the floor
// alike; the wire's latency is left out. The floor, in the same run, is
// bench_runner's: an absolute-deadline loop on a second pair of emulated
// controllers.
//
// Usage: bench_window_runner [steps] [rounds]   (60 and 1 by default; a round
// takes about 2 x steps seconds idle and as much loaded, on each platform)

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
#include "PrivateXServer.h"
#include "ProfileFile.h"
#include "StepArrivals.h"

namespace {

using namespace std::chrono_literals;

// On an X server the goal is the window's own: its steps within 0.5 ms of
// their due moments on average, painting and all.
constexpr Goals X_SERVER_GOALS = {"mean <= 0.5 ms", "none on an X server"};

// Whether the program's name is (or is no longer) on the bus within 10 s.
bool NameOnTheBusIs(const QString& address, bool wanted)
{
    QDBusConnection probe = QDBusConnection::connectToBus(address, "probe");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (probe.interface()->isServiceRegistered("org.verrin.Verrin").value() != wanted) {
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
    // Started before the benchmark pins itself and its children to one core:
    // a desktop's X server is not held to the program's core either.
    PrivateXServer xServer;
    if (xServer.Display().empty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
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
    const auto timeTheWindow = [&](const char* subject, const QProcessEnvironment& environment,
                                   const Goals& goals) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(VERRIN_PROGRAM,
                      {"--port", QString::fromStdString(c.Path()), "--port", QString::fromStdString(d.Path())});
        if (!NameOnTheBusIs(sessionBus.Address(), true)) {
            std::fprintf(stderr, "verrin did not come up on the bus\n");
            return false;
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
        CompareIdleAndLoaded(subject, rounds, runInTheWindow,
                             [&] { return RunFloor(floorPair, profile, FloorReference::BestPhase); }, goals);
        program.terminate();
        program.waitForFinished(5000);
        // The next start must not find this one's name still there.
        return NameOnTheBusIs(sessionBus.Address(), false);
    };

    std::printf("%d steps of 1 s run by the verrin window on 2 controllers on ptys, arrival times at the "
                "controllers, %d round(s)\n",
                steps, rounds);
    QProcessEnvironment offscreen = sessionBus.Environment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    QProcessEnvironment onXvfb = sessionBus.Environment();
    onXvfb.insert("QT_QPA_PLATFORM", "xcb");
    onXvfb.insert("DISPLAY", QString::fromStdString(xServer.Display()));
    std::printf("offscreen\n");
    if (!timeTheWindow("window", offscreen, RUNNER_GOALS))
        return 1;
    std::printf("on Xvfb %s\n", xServer.Display().c_str());
    return timeTheWindow("window", onXvfb, X_SERVER_GOALS) ? 0 : 1;
}
