// How closely a profile keeps time on Qt's event loop: a profile of 20 steps
// of 1 s each runs in Demo Mode in real time, and every step's actual length
// is compared with its nominal length.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>

#include "BenchWindow.h"
#include "ProfileRun.h"
#include "QtTimerHost.h"
#include "ResourceIds.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int STEPS = 20;
constexpr int STEP_SECONDS = 1;

// Passes the window's timers on to Qt's and notes when each step timer is set and fires.
class MeasuringTimerHost final : public ITimerHost {
public:
    void SetHandler(Handler handler) override
    {
        m_inner.SetHandler([this, handler = std::move(handler)](int id) {
            if (id == STEP_TIMER)
                fired.push_back(SteadyClock::now());
            handler(id);
        });
    }
    void SetTimer(int id, std::uint32_t intervalMs) override
    {
        if (id == STEP_TIMER)
            set.push_back(SteadyClock::now());
        m_inner.SetTimer(id, intervalMs);
    }
    void KillTimer(int id) override { m_inner.KillTimer(id); }

    std::vector<SteadyClock::time_point> set;
    std::vector<SteadyClock::time_point> fired;

private:
    QtTimerHost m_inner;
};

double Ms(SteadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    DemoWindow demo;
    MeasuringTimerHost timers;
    demo.window.UseTimerHost(timers);
    demo.window.OnInitDialog();
    demo.window.show();
    demo.window.findChild<QLineEdit*>("durationBox")->setText(QString::number(STEP_SECONDS));
    for (int step = 0; step < STEPS; ++step)
        demo.window.OnBnClickedAdd();

    QAbstractButton* runOnce = demo.Button(IDC_RUN_ONCE);
    QEventLoop loop;
    QObject::connect(runOnce, &QAbstractButton::toggled, &loop, [&](bool ticked) {
        if (!ticked)
            loop.quit();
    });
    const SteadyClock::time_point start = SteadyClock::now();
    runOnce->click();
    loop.exec();
    const SteadyClock::time_point end = SteadyClock::now();

    const double nominal = STEP_SECONDS * 1000.0;
    double sum = 0, worst = 0;
    for (std::size_t i = 0; i < timers.fired.size(); ++i) {
        const double error = std::fabs(Ms(timers.fired[i] - timers.set[i]) - nominal);
        sum += error;
        worst = std::max(worst, error);
    }
    // The next step's time starts once its commands are sent and the controls updated.
    double between = 0;
    for (std::size_t i = 0; i + 1 < timers.set.size() && i < timers.fired.size(); ++i)
        between += Ms(timers.set[i + 1] - timers.fired[i]);
    const std::size_t steps = timers.fired.size();
    std::printf("profile of %zu steps of %d s in Demo Mode, Qt precise timers\n", steps, STEP_SECONDS);
    std::printf("step length error |actual - nominal|: mean %.3f ms, max %.3f ms (goal: mean <= 1 ms)\n",
                steps ? sum / static_cast<double>(steps) : 0.0, worst);
    std::printf("from a step's end to the next step's start: mean %.3f ms\n",
                steps > 1 ? between / static_cast<double>(steps - 1) : 0.0);
    std::printf("whole profile: %.3f ms for %.0f ms nominal, drift %+.3f ms (%.4f ms per step)\n", Ms(end - start),
                steps * nominal, Ms(end - start) - steps * nominal, (Ms(end - start) - steps * nominal) / steps);
    return steps == STEPS ? 0 : 1;
}
