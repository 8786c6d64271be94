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
#include "FindControl.h"
#include "PtyController.h"
#include "PtyPort.h"
#include "RecordingPrompts.h"
#include "SerialBus.h"

using Bytes = std::vector<std::uint8_t>;
using SteadyClock = std::chrono::steady_clock;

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
class VanishRig : public ::testing::Test {
protected:
    PtyController first{"Reror One", "R1000"};
    PtyController second{"Reror Two", "R2000"};
    SerialBus bus{{PortOf(first), PortOf(second)}};
    SystemClock clock;
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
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

    static void Forget(PtyController& controller)
    {
        controller.WithModel([](ControllerModel& model) {
            model.received.clear();
            model.commands.clear();
        });
    }

    static std::vector<Bytes> Commands(PtyController& controller)
    {
        return controller.WithModel([](ControllerModel& model) { return model.commands; });
    }

    static void SetFaults(PtyController& controller, const std::function<void(ControllerFaults&)>& change)
    {
        controller.WithModel([&](ControllerModel& model) { change(model.faults); });
    }

    // An operator's click on the button; returns how long the window was busy.
    static long TimedClick(QAbstractButton* button)
    {
        const auto start = SteadyClock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
    }

    // Replaces the box's text as an operator would: select all, then type.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
};
