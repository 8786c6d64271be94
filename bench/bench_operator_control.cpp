// Whether the operator keeps control of the light, timed at the controllers'
// end of the wire (when each emulated controller received the command):
//
// 1. Stop during Run Forever while 1, 2 or 4 of four panels never answer
//    (each of their commands waits out its 250 ms time-out): how many Stop
//    clicks took effect at once, and the time from the click to the run
//    having ended and to the last panel's off, against the same with every
//    panel answering.
// 2. Ten clicks on 100 % and 0 % while a script calls SetIntensity on another
//    panel as fast as a private session bus carries it: how many reached the
//    controller, and their latency against the same clicks with no script.
//
// The clicks are queued from a thread of their own, as the window system
// queues them, whenever they come.
//
// Usage: bench_operator_control [stop clicks per case]   (8 by default)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "CVerrinDlg.h"
#include "FindControl.h"
#include "FloodingScript.h"
#include "InputLater.h"
#include "LightService.h"
#include "Opcodes.h"
#include "PrivateSessionBus.h"
#include "PtyPort.h"
#include "RecordingPrompts.h"
#include "ResourceIds.h"
#include "StepArrivals.h"
#include "WindowLight.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int PANELS = 4;
// A click that has not ended the run by then was lost.
constexpr std::int64_t LOST_AFTER_NS = 2'000'000'000;
// What the operator may wait for a Stop.
constexpr double PROMPT_MS = 500;

// The main window on four emulated controllers behind the serial bus.
struct FourPanels {
    PtyController controllers[PANELS] = {
        {"Reror One", "R1000"}, {"Reror Two", "R2000"}, {"Reror Three", "R3000"}, {"Reror Four", "R4000"}};
    SerialBus bus{{PortOf(controllers[0]), PortOf(controllers[1]), PortOf(controllers[2]), PortOf(controllers[3])}};
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    CVerrinDlg window{link};

    bool SetUp()
    {
        window.OnInitDialog();
        window.show();
        for (int panel = 0; panel < PANELS; ++panel) {
            if (window.Reror(panel).m_simulated)
                return false;
        }
        return true;
    }

    void Silence(int count)
    {
        for (int panel = 0; panel < PANELS; ++panel)
            controllers[panel].WithModel(
                [&](ControllerModel& model) { model.faults.silentToAll = panel < count; });
    }

    template <typename T = QAbstractButton>
    T* Control(int id)
    {
        return FindControl<T>(window, id);
    }

    // When the controller received the first command `wanted` from its
    // `mark`-th command on and no earlier than `sinceNs`.
    std::optional<std::int64_t> Arrival(int panel, std::size_t mark, const Bytes& wanted, std::int64_t sinceNs)
    {
        PtyController& controller = controllers[panel];
        const std::vector<std::int64_t> arrivals = controller.CommandArrivalsNs();
        const std::vector<Bytes> commands =
            controller.WithModel([](ControllerModel& model) { return model.commands; });
        for (std::size_t k = mark; k < commands.size() && k < arrivals.size(); ++k) {
            if (commands[k] == wanted && arrivals[k] >= sinceNs)
                return arrivals[k];
        }
        return std::nullopt;
    }

    std::size_t Mark(int panel)
    {
        return controllers[panel].WithModel([](ControllerModel& model) { return model.commands.size(); });
    }
};

// Press and release made on the GUI thread (an event made on another thread
// leaves Qt's pointing device of that thread behind), to be posted later from
// any thread.
std::pair<QMouseEvent*, QMouseEvent*> ClickEvents(QWidget* target)
{
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    auto make = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        return new QMouseEvent(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
    };
    return {make(QEvent::MouseButtonPress, Qt::LeftButton), make(QEvent::MouseButtonRelease, Qt::NoButton)};
}

void PostClick(QWidget* target, std::pair<QMouseEvent*, QMouseEvent*> click)
{
    QCoreApplication::postEvent(target, click.first);
    QCoreApplication::postEvent(target, click.second);
}

// Serves events until `done` holds or `deadlineNs` has passed.
template <typename Done>
void ServeUntil(Done done, std::int64_t deadlineNs)
{
    QTimer wake;
    wake.start(5);
    while (!done() && MonotonicNs() < deadlineNs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Pause(std::int64_t ns)
{
    const std::int64_t until = MonotonicNs() + ns;
    ServeUntil([] { return false; }, until);
}

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

struct StopFigures {
    int clicks = 0;
    int tookEffect = 0;
    int prompt = 0;  // took effect within PROMPT_MS
    std::vector<double> endedMs;  // click to the run having ended
    std::vector<double> offsMs;   // click to the last panel's off at its controller
};

// Run Forever over one step of 1 s lighting every panel; a Stop click lands
// somewhere in the step, at a different moment each time.
StopFigures StopWithSilent(FourPanels& rig, int silent, int clicks)
{
    StopFigures figures;
    QAbstractButton* runForever = rig.Control(IDC_RUN_FOREVER);
    for (int click = 0; click < clicks; ++click) {
        rig.Silence(silent);
        std::size_t marks[PANELS];
        for (int panel = 0; panel < PANELS; ++panel)
            marks[panel] = rig.Mark(panel);
        runForever->click();
        std::atomic<std::int64_t> clickedAt{0};
        {
            const auto events = ClickEvents(runForever);
            InputLater later(
                [&] {
                    clickedAt = MonotonicNs();
                    PostClick(runForever, events);
                },
                std::chrono::milliseconds(60 + click * 870 / clicks));
            ServeUntil([&] { return clickedAt != 0; }, MonotonicNs() + 2'000'000'000);
        }
        const std::int64_t clickedNs = clickedAt;
        ServeUntil([&] { return !rig.window.ProfileRunning(); }, clickedNs + LOST_AFTER_NS);
        ++figures.clicks;
        if (!rig.window.ProfileRunning()) {
            ++figures.tookEffect;
            figures.endedMs.push_back(static_cast<double>(MonotonicNs() - clickedNs) / 1e6);
            figures.prompt += figures.endedMs.back() <= PROMPT_MS;
        } else {
            runForever->click();
        }
        // The offs queue behind whatever each silent panel still waits for.
        std::int64_t lastOffNs = 0;
        for (int panel = 0; panel < PANELS; ++panel) {
            std::optional<std::int64_t> off;
            ServeUntil(
                [&] { return (off = rig.Arrival(panel, marks[panel], Bytes{CMD_OUTPUT_OFF}, clickedNs)).has_value(); },
                clickedNs + 3'000'000'000);
            if (off)
                lastOffNs = std::max(lastOffNs, *off);
        }
        if (lastOffNs != 0)
            figures.offsMs.push_back(static_cast<double>(lastOffNs - clickedNs) / 1e6);
        // Every silent command waits out its time-out before the next case.
        rig.Silence(0);
        Pause(700'000'000);
    }
    return figures;
}

struct ClickFigures {
    int reached = 0;
    std::vector<double> latencyMs;
    int scriptAnswers = 0;
};

// Ten clicks on 100 % and 0 % for panel A, 30 ms apart.
ClickFigures TenClicks(FourPanels& rig, const QString& busAddress, bool flood)
{
    constexpr int CLICKS = 10;
    QAbstractButton* full = rig.Control(IDC_FULL);
    QAbstractButton* off = rig.Control(IDC_OFF);
    std::vector<std::pair<QMouseEvent*, QMouseEvent*>> events;
    for (int click = 0; click < CLICKS; ++click)
        events.push_back(ClickEvents(click % 2 == 0 ? full : off));
    const std::size_t mark = rig.Mark(0);
    std::vector<std::int64_t> clickedNs(CLICKS, 0);
    std::atomic<bool> clicked{false};
    ClickFigures figures;
    {
        std::optional<FloodingScript> script;
        if (flood) {
            script.emplace(busAddress);
            ServeUntil([&] { return script->Answered() > 50; }, MonotonicNs() + 5'000'000'000);
        }
        const int answeredBefore = script ? script->Answered() : 0;
        std::thread hand([&] {
            for (int click = 0; click < CLICKS; ++click) {
                clickedNs[click] = MonotonicNs();
                PostClick(click % 2 == 0 ? full : off, events[click]);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            clicked = true;
        });
        ServeUntil([&] { return clicked.load(); }, MonotonicNs() + 5'000'000'000);
        hand.join();
        Pause(300'000'000);
        if (script)
            figures.scriptAnswers = script->Answered() - answeredBefore;
    }
    const std::vector<std::int64_t> arrivals = rig.controllers[0].CommandArrivalsNs();
    const std::vector<Bytes> commands =
        rig.controllers[0].WithModel([](ControllerModel& model) { return model.commands; });
    std::size_t next = mark;
    for (int click = 0; click < CLICKS; ++click) {
        const Bytes wanted = click % 2 == 0 ? Bytes{CMD_OUTPUT_ON, 0xFF} : Bytes{CMD_OUTPUT_OFF};
        const std::int64_t nextClickNs =
            click + 1 < CLICKS ? clickedNs[click + 1] : clickedNs[click] + 300'000'000;
        std::size_t k = next;
        while (k < commands.size() && k < arrivals.size() && (commands[k] != wanted || arrivals[k] < clickedNs[click]))
            ++k;
        // A command that comes only after the next click is that click's.
        if (k >= commands.size() || k >= arrivals.size() || arrivals[k] >= nextClickNs)
            continue;
        ++figures.reached;
        figures.latencyMs.push_back(static_cast<double>(arrivals[k] - clickedNs[click]) / 1e6);
        next = k + 1;
    }
    return figures;
}

double Ratio(double subject, double floor)
{
    return floor > 0 ? subject / floor : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int stopClicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrivateSessionBus sessionBus;
    if (sessionBus.Address().isEmpty()) {
        std::fprintf(stderr, "no private session bus: dbus-daemon could not be started\n");
        return 1;
    }
    FourPanels rig;
    if (!rig.SetUp()) {
        std::fprintf(stderr, "the four emulated controllers could not be set up\n");
        return 1;
    }
    rig.Control<QLineEdit>(IDC_DURATION)->setText("1");
    for (int id : {IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
        rig.Control<QLineEdit>(id)->setText("50");
    rig.Control(IDC_ADD)->click();

    std::printf("Stop during Run Forever (4 panels, steps of 1 s), %d clicks per case, timed from the click;\n"
                "the floor is the same with every panel answering\n",
                stopClicks);
    const StopFigures floor = StopWithSilent(rig, 0, stopClicks);
    std::printf("%-8s %12s %12s %14s %8s %18s %8s\n", "silent", "took effect", "within 0.5 s", "run ended ms",
                "ratio", "last off at ctl ms", "ratio");
    for (int silent : {0, 1, 2, 4}) {
        const StopFigures figures = silent == 0 ? floor : StopWithSilent(rig, silent, stopClicks);
        const double ended = Mean(figures.endedMs);
        const double offs = Mean(figures.offsMs);
        std::printf("%-8d %6d of %-3d %6d of %-3d %14.1f %8.1f %18.1f %8.1f\n", silent, figures.tookEffect,
                    figures.clicks, figures.prompt, figures.clicks, ended, Ratio(ended, Mean(floor.endedMs)), offs,
                    Ratio(offs, Mean(floor.offsMs)));
    }

    QDBusConnection connection = QDBusConnection::connectToBus(sessionBus.Address(), "bench-service");
    WindowLight light(rig.window);
    LightService service(light);
    if (!service.Publish(connection)) {
        std::fprintf(stderr, "the service could not be published on the private bus\n");
        return 1;
    }
    std::printf("\n10 clicks on 100 %% and 0 %% for panel A, 30 ms apart, timed from the click to the command at "
                "the controller;\nthe floor is the same clicks with no script\n");
    const ClickFigures idle = TenClicks(rig, sessionBus.Address(), false);
    const ClickFigures flooded = TenClicks(rig, sessionBus.Address(), true);
    std::printf("%-26s %8s %12s %12s %8s\n", "", "reached", "mean ms", "median ms", "ratio");
    std::printf("%-26s %5d/10 %12.2f %12.2f %8.1f\n", "idle (floor)", idle.reached, Mean(idle.latencyMs),
                idle.latencyMs.empty() ? 0 : MedianOf(idle.latencyMs), 1.0);
    std::printf("%-26s %5d/10 %12.2f %12.2f %8.1f\n", "script flooding the bus", flooded.reached,
                Mean(flooded.latencyMs), flooded.latencyMs.empty() ? 0 : MedianOf(flooded.latencyMs),
                Ratio(Mean(flooded.latencyMs), Mean(idle.latencyMs)));
    std::printf("the script's SetIntensity calls answered meanwhile: %d\n", flooded.scriptAnswers);
    QDBusConnection::disconnectFromBus("bench-service");
    return 0;
}
