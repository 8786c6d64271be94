#pragma once

#include <termios.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ControllerModel.h"

// A panel controller served on a pseudo-terminal by a thread of its own: the
// host opens Path() as its serial port. The model (its faults, state and the
// bytes received) is shared with the serving thread; reach it only through
// WithModel, which holds the lock.
class PtyController {
public:
    PtyController(std::string description, std::string serial);
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    // The terminal side the host opens, e.g. /dev/pts/3.
    const std::string& Path() const { return m_path; }

    template <typename Action>
    auto WithModel(Action&& action)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::forward<Action>(action)(m_model);
    }

    // When each of the model's commands arrived complete, on CLOCK_MONOTONIC
    // in nanoseconds, in the order of its commands.
    std::vector<std::int64_t> CommandArrivalsNs();

    // The line settings the host gave the terminal.
    termios LineSettings() const;

    // The controller disappears, as an unplugged cable would make it: serving
    // stops and the pseudo-terminal is closed, so the host's port hangs up
    // and the terminal's name goes away. The terminal side stays held until
    // the controller is destroyed: that keeps the terminal's number from
    // going to a new pseudo-terminal at once, where a host still looking at
    // the old name (another test's, perhaps) would find a stranger.
    void Vanish();
    bool Vanished() const { return m_master < 0; }

    // The controller sends bytes nobody asked for, as fast as the terminal
    // takes them, until told to stop.
    void Chatter(bool on);

private:
    void Serve();
    void Wake(char why);

    ControllerModel m_model;
    std::vector<std::int64_t> m_arrivalsNs;
    std::mutex m_mutex;
    int m_master = -1;
    int m_terminal = -1;  // held open so the master never sees a hang-up between host sessions
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_chatter{false};
    std::string m_path;
    std::thread m_thread;
};
