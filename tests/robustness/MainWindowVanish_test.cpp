#include <cstdio>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QSlider>

#include "Opcodes.h"
#include "ResourceIds.h"
#include "VanishRig.h"

// The main window's direct controls while panel A's controller is unplugged.
namespace {

constexpr const char* USB_SEND_FAILED = "USB Send Failed.";

class MainWindowVanish : public VanishRig {
protected:
    // How often the window's event loop woke while it idled for `ms`.
    static int WakeUpsWhileIdle(int ms)
    {
        int wakeUps = 0;
        const QMetaObject::Connection counting = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
        QEventLoop idle;
        QTimer::singleShot(ms, &idle, &QEventLoop::quit);
        idle.exec();
        QObject::disconnect(counting);
        return wakeUps;
    }

    template <typename T = QWidget>
    T* Control(int id) const
    {
        return FindControl<T>(*window, id);
    }
};

}  // namespace

TEST_F(MainWindowVanish, FullButtonWhileThePanelVanishesReportsAndTheOtherPanelStillWorks)
{
    SetFaults(first, [](ControllerFaults& f) { f.replyDelayMs = 2000; });
    long elapsed = 0;
    {
        UnplugLater unplug(first, UNPLUG_DELAY);
        elapsed = TimedClick(Control<QAbstractButton>(IDC_FULL));
    }
    ASSERT_TRUE(first.Vanished());
    EXPECT_LT(elapsed, static_cast<long>(COMMAND_TIMEOUT_MS) + SlackMs());
    EXPECT_EQ(Commands(first), (std::vector<Bytes>{{CMD_OUTPUT_ON, 0xFF}}));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, USB_SEND_FAILED);
    EXPECT_EQ(prompts.messages[0].caption, "");
    // The controls show the new state whatever the panel answered.
    EXPECT_EQ(Control<QSlider>(IDC_SLIDER)->value(), 0);
    EXPECT_EQ(Control<QLineEdit>(IDC_DIRECT)->text(), "100");
    EXPECT_TRUE(window->Reror(0).m_outputOn);
    EXPECT_EQ(window->Reror(0).m_outputLevel, 255);

    // Once gone, the panel fails at once, with the same message.
    const long again = TimedClick(Control<QAbstractButton>(IDC_FULL));
    EXPECT_LT(again, SlackMs());
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{USB_SEND_FAILED, USB_SEND_FAILED}));

    // Panel B is selected and driven as before.
    QTest::mouseClick(Control<QAbstractButton>(IDC_REROR_B), Qt::LeftButton);
    EXPECT_EQ(window->SelectedReror(), 1);
    EXPECT_EQ(Control<QLabel>(IDC_MODEL)->text(), "Reror Two");
    Type(Control<QLineEdit>(IDC_DIRECT), "40");
    const long direct = TimedClick(Control<QAbstractButton>(IDC_DIRECT_SET));
    EXPECT_LT(direct, SlackMs());
    EXPECT_EQ(Commands(second), (std::vector<Bytes>{{CMD_OUTPUT_ON, 101}}));
    EXPECT_TRUE(second.WithModel([](ControllerModel& model) { return model.outputOn && model.outputLevel == 101; }));
    EXPECT_EQ(prompts.messages.size(), 2u);

    // Back on panel A, the window shows what was last asked of it.
    QTest::mouseClick(Control<QAbstractButton>(IDC_REROR_A), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(IDC_DIRECT)->text(), "100");
    EXPECT_EQ(Control<QSlider>(IDC_SLIDER)->value(), 0);

    std::printf("100 %% while unplugging: %ld ms; again: %ld ms; panel B Set: %ld ms\n", elapsed, again, direct);
}

TEST_F(MainWindowVanish, UnpluggedControllersLeaveTheIdleWindowAsleep)
{
    const int plugged = WakeUpsWhileIdle(150);

    // Panel A's unplugging is found by a command, before the loop turns again.
    first.Vanish();
    TimedClick(Control<QAbstractButton>(IDC_FULL));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{USB_SEND_FAILED});
    const int afterCommand = WakeUpsWhileIdle(150);

    // Panel B's is found by the loop itself, with no command sent.
    second.Vanish();
    const int unplugged = WakeUpsWhileIdle(150);

    std::printf("event loop wake-ups in 150 ms: plugged %d, after a failed command %d, unplugged idle %d\n", plugged,
                afterCommand, unplugged);
    EXPECT_LT(afterCommand, plugged + 20);
    EXPECT_LT(unplugged, plugged + 20);
}
