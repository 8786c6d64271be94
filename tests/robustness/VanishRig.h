#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "CVerrinDlg.h"
#include "Elapsed.h"
#include "FindControl.h"
#include "PtyRig.h"
#include "Typing.h"

using Bytes = std::vector<std::uint8_t>;

// Slack on top of the time-outs for a loaded machine; valgrind runs the
// program many times slower and sets VERRIN_TIMING_SLACK_MS higher.
inline long SlackMs()
{
    const char* slack = std::getenv("VERRIN_TIMING_SLACK_MS");
    return slack ? std::atol(slack) : 400;
}

// Unplugs the controller from another thread after `delay`, while the GUI
// thread is busy with a command; the unplugging is over when this ends.
class UnplugLater {
public:
    UnplugLater(PtyController& controller, std::chrono::milliseconds delay)
        : m_thread([&controller, delay] {
              std::this_thread::sleep_for(delay);
              controller.Vanish();
          })
    {
    }
    ~UnplugLater() { m_thread.join(); }
    UnplugLater(const UnplugLater&) = delete;
    UnplugLater& operator=(const UnplugLater&) = delete;

private:
    std::thread m_thread;
};

constexpr std::chrono::milliseconds UNPLUG_DELAY{100};

// The main window on two controllers behind the serial bus: panel A (serial
// R1000) and panel B (serial R2000), with the system's real clock.
class VanishRig : public ::testing::Test, public PtyRig {
protected:
    std::unique_ptr<CVerrinDlg> window;

    void SetUp() override
    {
        window = std::make_unique<CVerrinDlg>(link);
        window->OnInitDialog();
        window->show();
        ASSERT_FALSE(window->Reror(0).m_simulated);
        ASSERT_FALSE(window->Reror(1).m_simulated);
        ASSERT_TRUE(prompts.messages.empty());
        Forget(first);
        Forget(second);
    }

    // An operator's click on the button; returns how long the window was busy.
    static long TimedClick(QAbstractButton* button)
    {
        const auto start = SteadyClock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        return MsSince(start);
    }
};
