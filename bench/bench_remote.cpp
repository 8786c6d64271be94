// `verrinctl set A 40` against the running program: from the moment the
// process is started to the moment the command's bytes reach the emulated
// controller, beside a floor measured in the same run: a minimal Qt program
// that connects to the same bus and makes one empty method call, from its
// start to its reply. Both on the program started with --port on a private
// session bus.

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>

#include "PrivateSessionBus.h"
#include "PtyController.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int RUNS = 50;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

pid_t Spawn(const char* program, std::vector<const char*> arguments, posix_spawn_file_actions_t* actions)
{
    arguments.insert(arguments.begin(), program);
    arguments.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, program, actions, nullptr, const_cast<char* const*>(arguments.data()), environ);
    return pid;
}

bool Reaped(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Start of verrinctl to its command's bytes at the controller.
double TimeCtl(PtyController& panel)
{
    panel.WithModel([](ControllerModel& model) { model.commands.clear(); });
    const double start = NowMs();
    const pid_t pid = Spawn(VERRINCTL_PROGRAM, {"set", "A", "40"}, nullptr);
    const auto arrived = [&] {
        return panel.WithModel([](ControllerModel& model) {
            return std::find(model.commands.begin(), model.commands.end(), std::vector<std::uint8_t>{0x31, 0x65}) !=
                   model.commands.end();
        });
    };
    while (!arrived())
        std::this_thread::sleep_for(20us);
    const double elapsed = NowMs() - start;
    if (!Reaped(pid))
        std::fprintf(stderr, "verrinctl failed\n");
    return elapsed;
}

// Start of the floor program to the byte it writes once its call is answered.
double TimeFloor()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const double start = NowMs();
    const pid_t pid = Spawn(FLOOR_PROGRAM, {}, &actions);
    close(pipeEnds[1]);
    char mark = 0;
    const bool read1 = read(pipeEnds[0], &mark, 1) == 1;
    const double elapsed = NowMs() - start;
    close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (!Reaped(pid) || !read1 || mark != 'y')
        std::fprintf(stderr, "the floor program's call failed\n");
    return elapsed;
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    PrivateSessionBus sessionBus;
    if (sessionBus.Address().isEmpty()) {
        std::fprintf(stderr, "dbus-daemon could not be started\n");
        return 1;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", sessionBus.Address().toUtf8().constData(), 1);

    PtyController panel{"Reror One", "R1000"};
    QProcess program;
    QProcessEnvironment environment = sessionBus.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(VERRIN_PROGRAM, {"--port", QString::fromStdString(panel.Path())});
    QDBusConnection probe = QDBusConnection::connectToBus(sessionBus.Address(), "probe");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!probe.interface()->isServiceRegistered("org.verrin.Verrin").value()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "verrin did not come up on the bus\n");
            return 1;
        }
        std::this_thread::sleep_for(10ms);
    }

    // One of each first, so that both start with warm caches.
    TimeFloor();
    TimeCtl(panel);
    std::vector<double> ctl;
    std::vector<double> floor;
    for (int run = 0; run < RUNS; ++run) {
        floor.push_back(TimeFloor());
        ctl.push_back(TimeCtl(panel));
    }
    program.terminate();
    program.waitForFinished(5000);

    const double ctlMedian = Median(ctl);
    const double floorMedian = Median(floor);
    std::printf("verrinctl set A 40, process start to bytes at the controller: median %.2f ms (min %.2f, max %.2f) of %d\n",
                ctlMedian, *std::min_element(ctl.begin(), ctl.end()), *std::max_element(ctl.begin(), ctl.end()), RUNS);
    std::printf("floor, minimal Qt program, start to the reply of one empty call: median %.2f ms (min %.2f, max %.2f) of %d\n",
                floorMedian, *std::min_element(floor.begin(), floor.end()),
                *std::max_element(floor.begin(), floor.end()), RUNS);
    std::printf("ratio verrinctl/floor (medians): %.2f (goal <= 1.5)\n", ctlMedian / floorMedian);
    return 0;
}
