#include <QAbstractButton>
#include <QCheckBox>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "Mnemonics.h"
#include "Opcodes.h"
#include "ResourceIds.h"
#include "VanishRig.h"

// A profile running on panels A and B while A's controller is unplugged: the
// run goes on with A's commands failing quietly and B still driven, the window
// stays usable, and Stop ends the run.
namespace {

class ProfileVanish : public VanishRig {
protected:
    template <typename T = QAbstractButton>
    T* Control(int id) const
    {
        return FindControl<T>(*window, id);
    }

    // Adds a step through the editor, as the operator types it.
    void AddStep(const char* duration, const char* percentA, const char* percentB)
    {
        auto* pause = Control<QCheckBox>(IDC_PAUSE_AFTER_STEP);
        if (pause->isChecked())
            QTest::mouseClick(pause, Qt::LeftButton);
        Type(Control<QLineEdit>(IDC_DURATION), duration);
        Type(Control<QLineEdit>(IDC_PERCENT_A), percentA);
        Type(Control<QLineEdit>(IDC_PERCENT_B), percentB);
        QTest::mouseClick(Control(IDC_ADD), Qt::LeftButton);
    }

    // Runs the window's event loop until `done` holds or `capMs` have passed;
    // returns the longest time the loop was kept from turning.
    static long RunEventsUntil(const std::function<bool()>& done, int capMs)
    {
        QTimer heartbeat;
        auto last = SteadyClock::now();
        long longest = 0;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const auto now = SteadyClock::now();
            longest = std::max<long>(
                longest, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()));
            last = now;
        });
        heartbeat.start(5);
        static_cast<void>(QTest::qWaitFor(done, capMs));  // callers check what came of it
        return longest;
    }

    static long RunEventsFor(int ms)
    {
        return RunEventsUntil([] { return false; }, ms);
    }

    static long CountOf(const std::vector<Bytes>& commands, const Bytes& command)
    {
        return std::count(commands.begin(), commands.end(), command);
    }
};

}  // namespace

TEST_F(ProfileVanish, RunGoesOnWithoutTheVanishedPanelUntilStopped)
{
    // A round of a step as short as the timers allow and a step of a second:
    // an endless run over steps that take no time at all would end after one.
    AddStep("0", "50", "50");
    AddStep("1", "0", "30");
    auto* runForever = Control(IDC_RUN_FOREVER);

    // A turns slow, so that each of its commands keeps the window waiting; it
    // is unplugged while the window waits on it in the first step.
    SetFaults(first, [](ControllerFaults& f) { f.replyDelayMs = 2000; });
    long longestBusy = 0;
    {
        UnplugLater unplug(first, UNPLUG_DELAY);
        longestBusy = TimedClick(runForever);
        ASSERT_EQ(ShownCaption(runForever->text()), "Stop");
        longestBusy = std::max(longestBusy, RunEventsFor(150));
    }
    ASSERT_TRUE(first.Vanished());
    EXPECT_GT(CountOf(Commands(first), {CMD_OUTPUT_ON, 127}), 0);
    Forget(second);
    // B gets the intensities of both steps, however slow the machine.
    const auto bothStepsSent = [this] {
        const std::vector<Bytes> sent = Commands(second);
        return CountOf(sent, {CMD_OUTPUT_ON, 127}) > 1 && CountOf(sent, {CMD_OUTPUT_ON, 75}) > 1;
    };
    longestBusy = std::max(longestBusy, RunEventsUntil(bothStepsSent, 5000));

    // A step sends two commands, each waiting 250 ms at most.
    EXPECT_LT(longestBusy, 2 * static_cast<long>(COMMAND_TIMEOUT_MS) + SlackMs());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(ShownCaption(runForever->text()), "Stop");
    EXPECT_TRUE(runForever->isChecked());
    const std::vector<Bytes> sentToB = Commands(second);
    EXPECT_GT(CountOf(sentToB, {CMD_OUTPUT_ON, 127}), 1);
    EXPECT_GT(CountOf(sentToB, {CMD_OUTPUT_ON, 75}), 1);

    // Selecting B while the run goes on shows B's intensity at each step.
    QTest::mouseClick(Control(IDC_REROR_B), Qt::LeftButton);
    RunEventsFor(20);
    EXPECT_EQ(window->SelectedReror(), 1);
    const QString shown = Control<QLineEdit>(IDC_DIRECT)->text();
    EXPECT_TRUE(shown == "50" || shown == "30") << shown.toStdString();

    // Stop switches off what is still there, at once.
    const long stop = TimedClick(runForever);
    EXPECT_LT(stop, 2 * static_cast<long>(COMMAND_TIMEOUT_MS) + SlackMs());
    EXPECT_EQ(ShownCaption(runForever->text()), "Run Forever");
    EXPECT_FALSE(runForever->isChecked());
    ASSERT_FALSE(Commands(second).empty());
    EXPECT_EQ(Commands(second).back(), Bytes{CMD_OUTPUT_OFF});
    const std::size_t afterStop = Commands(second).size();
    RunEventsFor(50);
    EXPECT_EQ(Commands(second).size(), afterStop);  // no step runs after Stop

    // B is still driven directly.
    Type(Control<QLineEdit>(IDC_DIRECT), "40");
    QTest::mouseClick(Control(IDC_DIRECT_SET), Qt::LeftButton);
    EXPECT_EQ(Commands(second).back(), (Bytes{CMD_OUTPUT_ON, 101}));
    EXPECT_TRUE(prompts.messages.empty());

    std::printf("profile: longest busy %ld ms while unplugging; %zu commands to B since; Stop %ld ms\n", longestBusy,
                sentToB.size(), stop);
}
