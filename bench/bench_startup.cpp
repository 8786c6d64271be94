// The program's start-up, black-box: from exec to the first window of the
// program being mapped on an X server of the benchmark's own (Xvfb), beside a
// floor measured in the same run.
//   - with two emulated controllers named by --port, to the main window,
//     against a minimal Qt Widgets program showing a dialog: a line of text
//     above OK and Cancel. For reference, also against a dialog with the
//     text alone and an empty one; neither is the goal's floor.
//   - in Demo Mode (no controller), to the Demo Mode box, against a minimal
//     Qt program showing a message box.
// Run on the program as it stood when the goal of 1.3 was set, only the
// dialog with buttons comes near the ratio quoted with that goal (1.8): it
// gives 1.9 to 2.0 there, the text alone 2.3 and the empty dialog 3.2.
// Each program gets a private session bus, as it would get the desktop's.
// An argument names another build of the program to time instead.

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "PrivateSessionBus.h"
#include "PrivateXServer.h"
#include "PtyController.h"

namespace {

// Odd, for a plain median; this many because a start-up here varies by a
// third from one start to the next.
constexpr int RUNS = 31;
constexpr int MAP_TIMEOUT_MS = 20000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Listens on the root window for any top-level window being mapped.
class MapWatch {
public:
    explicit MapWatch(const std::string& display)
    {
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    bool Ok() const { return m_ok; }

    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // The moment a window was mapped, or a negative number on a time-out.
    double AwaitMap(double deadline)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return NowMs();
            }
            const double left = deadline - NowMs();
            if (left <= 0)
                return -1;
            pollfd watch{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&watch, 1, static_cast<int>(left) + 1);
        }
    }

private:
    xcb_connection_t* m_connection = nullptr;
    bool m_ok = false;
};

// Exec to first mapped window of `command`, in ms; negative when none came.
double TimeToMap(MapWatch& watch, const std::vector<std::string>& command)
{
    watch.Drain();
    const double start = NowMs();
    const pid_t pid = SpawnQuietly(command);
    const double mapped = watch.AwaitMap(start + MAP_TIMEOUT_MS);
    EndChild(pid);
    usleep(100000);  // let the server unmap and the bus forget the name
    return mapped < 0 ? -1 : mapped - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Compare(MapWatch& watch, const char* what, const std::vector<std::string>& program,
             const std::vector<std::string>& floor, bool goal)
{
    std::vector<double> programMs;
    std::vector<double> floorMs;
    for (int run = 0; run < RUNS; ++run) {
        const double f = TimeToMap(watch, floor);
        const double p = TimeToMap(watch, program);
        if (f < 0 || p < 0) {
            std::fprintf(stderr, "%s: no window was mapped within %d ms\n", what, MAP_TIMEOUT_MS);
            return;
        }
        floorMs.push_back(f);
        programMs.push_back(p);
    }
    const double p = Median(programMs);
    const double f = Median(floorMs);
    std::printf("%-40s program %5.1f ms   floor %5.1f ms   ratio %.2f%s\n", what, p, f, p / f,
                goal ? " (goal <= 1.30)" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PrivateXServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    MapWatch watch(server.Display());
    if (!watch.Ok()) {
        std::fprintf(stderr, "cannot reach %s\n", server.Display().c_str());
        return 1;
    }
    PrivateSessionBus bus;
    if (bus.Address().isEmpty()) {
        std::fprintf(stderr, "dbus-daemon could not be started\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8().constData(), 1);
    setenv("XDG_STATE_HOME", "/tmp", 0);

    const std::string program = argc > 1 ? argv[1] : VERRIN_PROGRAM;
    PtyController first("Reror One", "R1000");
    PtyController second("Reror Two", "R2000");
    std::printf("median of %d runs, exec to the first window mapped (Xvfb %s)\n", RUNS, server.Display().c_str());
    const std::vector<std::string> withPorts = {program, "--port", first.Path(), "--port", second.Path()};
    Compare(watch, "two --port controllers: the window", withPorts, {FLOOR_PROGRAM, "dialog"}, true);
    Compare(watch, "  the same, against the text alone", withPorts, {FLOOR_PROGRAM, "label"}, false);
    Compare(watch, "  the same, against an empty dialog", withPorts, {FLOOR_PROGRAM, "empty"}, false);
    Compare(watch, "Demo Mode: the Demo Mode box", {program}, {FLOOR_PROGRAM, "box"}, true);
    return 0;
}
