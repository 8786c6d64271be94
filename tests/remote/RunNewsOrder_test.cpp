// verrinctl run --wait prints a run's news in the order the program sent it,
// also when much of it arrives while verrinctl is still setting up its wait.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QDBusConnection>
#include <QTimer>

#include "CtlProcess.h"
#include "LightService.h"
#include "PrivateSessionBus.h"

namespace {

// A light whose run is a burst of steps that take no time: the first starts
// within the call that starts the run, as the window's does, and the others
// follow in batches each time the event loop turns, until the run ends.
class BurstLight final : public ILightControl {
public:
    explicit BurstLight(int steps) : m_steps(steps)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { NextBatch(); });
    }

    bool WaitsForOperator() const override { return false; }
    std::vector<PanelInfo> Panels() const override { return {{"A", "Burst", "1", false}}; }
    bool DemoMode() const override { return true; }
    std::int32_t Apply(int, PanelAction, std::int32_t) override { return 0; }
    FileResult LoadProfile(const std::string&) override { return {}; }
    void RunProfile(bool) override
    {
        m_started = 0;
        StartStep();
        m_timer.start(0);
    }
    void Stop() override {}
    bool Running() const override { return m_started > 0 && m_started <= m_steps; }
    int StepIndex() const override { return Running() ? m_started - 1 : -1; }
    std::string JournalPath() const override { return {}; }
    void SetListener(ILightListener* listener) override { m_listener = listener; }

    // What verrinctl prints for the step.
    // verrinctl counts the steps from 1, as the window does.
    static std::string StepLine(int index)
    {
        return "step " + std::to_string(index + 1) + ": A " + std::to_string(index % 101) + "%\n";
    }

private:
    void StartStep()
    {
        const int index = m_started++;
        if (m_listener)
            m_listener->StepStarted(index, {index % 101});
    }

    void NextBatch()
    {
        for (int batch = 0; batch < 20 && m_started < m_steps; ++batch)
            StartStep();
        if (m_started < m_steps)
            return;
        m_timer.stop();
        ++m_started;
        if (m_listener)
            m_listener->RunEnded(false);
    }

    const int m_steps;
    int m_started = 0;
    QTimer m_timer;
    ILightListener* m_listener = nullptr;
};

TEST(RunNewsOrder, EveryStepIsPrintedInOrderBeforeTheEnd)
{
    constexpr int STEPS = 600;
    PrivateSessionBus sessionBus;
    ASSERT_FALSE(sessionBus.Address().isEmpty());
    std::string expected;
    for (int index = 0; index < STEPS; ++index)
        expected += BurstLight::StepLine(index);
    expected += "run ended\n";
    {
        QDBusConnection programSide = QDBusConnection::connectToBus(sessionBus.Address(), "run-news-program");
        BurstLight light(STEPS);
        LightService service(light);
        ASSERT_TRUE(service.Publish(programSide));

        // How much news arrives just as verrinctl starts waiting differs from one run to the next.
        for (int repeat = 0; repeat < 15; ++repeat) {
            SCOPED_TRACE(repeat);
            const CtlResult run = RunCtl(VERRINCTL_PROGRAM, {"run", "--wait"}, sessionBus.Environment());
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            const std::string out = run.out.toStdString();
            const auto differ = std::mismatch(out.begin(), out.end(), expected.begin(), expected.end()).first;
            ASSERT_TRUE(out == expected) << "differs from line " << std::count(out.begin(), differ, '\n') + 1 << ": "
                                         << out.substr(static_cast<std::size_t>(differ - out.begin()), 60);
        }
    }
    QDBusConnection::disconnectFromBus("run-news-program");
}

}  // namespace
