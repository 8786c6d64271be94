// Replug to command: a panel named by a symbolic link (as --port names it)
// loses its controller; the link is repointed to a fresh emulator, and the
// once-a-second look sets the panel up again and gives it the running step's
// percent. Measured from the moment the port can be opened again (the link
// is repointed) to the moment the step's command has reached the fresh
// controller, over 10 replugs at moments spread over the look's second.
// Floor, same run: opening the fresh port, reading its configuration and
// sending the same command directly, with nothing to wait for.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include "ControllerWatch.h"
#include "Opcodes.h"
#include "PanelCommands.h"
#include "PanelReturns.h"
#include "PtyController.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

namespace {

constexpr int REPLUGS = 10;
constexpr std::uint8_t STEP_LEVEL = 153;
constexpr double GOAL_MS = 1500;

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void Point(const std::string& name, const std::string& target)
{
    const std::string fresh = name + ".new";
    std::filesystem::remove(fresh);
    std::filesystem::create_symlink(target, fresh);
    std::filesystem::rename(fresh, name);
}

// When the step's command arrived at `controller`; 0 while it has not.
std::int64_t StepArrival(PtyController& controller)
{
    const auto commands = controller.WithModel([](ControllerModel& model) { return model.commands; });
    const auto arrivals = controller.CommandArrivalsNs();
    for (std::size_t i = 0; i < commands.size() && i < arrivals.size(); ++i) {
        if (commands[i] == std::vector<std::uint8_t>{CMD_OUTPUT_ON, STEP_LEVEL})
            return arrivals[i];
    }
    return 0;
}

// Runs the event loop until `done` or `limitMs` pass.
template <typename Done>
bool Spin(Done done, int limitMs)
{
    const std::int64_t until = NowNs() + static_cast<std::int64_t>(limitMs) * 1'000'000;
    while (!done()) {
        if (NowNs() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Open, configuration read and the step's command straight to a fresh port.
double FloorMs(const std::string& linkName)
{
    PtyController fresh("Serial port", "B");
    Point(linkName, fresh.Path());
    const std::int64_t start = NowNs();
    SerialBus bus(NamedControllerPorts({linkName}), SerialBus::PortOrder::AsGiven);
    SystemClock clock;
    RecordingPrompts prompts;
    const RerorLink link{bus, clock, prompts};
    CReror panel(link);
    panel.OpenReror(0);
    SendOutputOn(panel, STEP_LEVEL);
    return static_cast<double>(StepArrival(fresh) - start) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const std::string linkA = folder.filePath("panel-a").toStdString();
    const std::string linkB = folder.filePath("panel-b").toStdString();
    PtyController a("Serial port", "A");
    auto b = std::make_unique<PtyController>("Serial port", "B");
    Point(linkA, a.Path());
    Point(linkB, b->Path());

    SerialBus bus(NamedControllerPorts({linkA, linkB}), SerialBus::PortOrder::AsGiven);
    SystemClock clock;
    RecordingPrompts prompts;
    const RerorLink link{bus, clock, prompts};
    CReror panels[4] = {CReror(link), CReror(link), CReror(link), CReror(link)};
    DiscoverPanels(panels, link, nullptr);
    if (panels[1].State() != LinkState::Live) {
        std::fprintf(stderr, "panel B could not be set up\n");
        return 1;
    }
    // What a run does with a panel that came back: its step's percent, posted.
    PanelReturns returns(panels, link, {{}, {}, [&](int panel) { PostOutputOn(panels[panel], STEP_LEVEL); }});
    ControllerWatch watch(returns, [] { return 2; });

    std::vector<double> latencies;
    std::vector<double> floors;
    for (int replug = 0; replug < REPLUGS; ++replug) {
        b->Vanish();
        if (!Spin([&] { return panels[1].State() == LinkState::Gone; }, 5000)) {
            std::fprintf(stderr, "panel B was not seen gone\n");
            return 1;
        }
        // Replugs fall at moments spread over the look's second.
        QThread::msleep(static_cast<unsigned long>(replug * ControllerWatch::LOOK_INTERVAL_MS / REPLUGS));
        floors.push_back(FloorMs(folder.filePath("floor").toStdString()));
        auto fresh = std::make_unique<PtyController>("Serial port", "B");
        const std::int64_t pluggedAt = NowNs();
        Point(linkB, fresh->Path());
        if (!Spin([&] { return StepArrival(*fresh) != 0; }, 5000)) {
            std::fprintf(stderr, "panel B was not set up again\n");
            return 1;
        }
        latencies.push_back(static_cast<double>(StepArrival(*fresh) - pluggedAt) / 1e6);
        b = std::move(fresh);
    }
    const double median = Median(latencies);
    const double floor = Median(floors);
    std::printf("replug to the step's command, median of %d (once-a-second look): %.1f ms (min %.1f, max %.1f)\n",
                REPLUGS, median, *std::min_element(latencies.begin(), latencies.end()),
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf("floor (open, configuration read, command, directly): %.2f ms   ratio %.1f\n", floor,
                median / floor);
    std::printf("against the goal of %.0f ms: %.2f (goal <= 1.00)\n", GOAL_MS, median / GOAL_MS);
    return 0;
}
