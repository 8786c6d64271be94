#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <ostream>

#include "Opcodes.h"
#include "Mnemonics.h"
#include "ResourceIds.h"
#include "VanishRig.h"

// Controllers that never answer while an endless profile runs: the operator's
// one Stop, made while the panels' commands wait out their time-outs, ends the
// run and switches off every panel.
namespace {

// Something the operator does, queued by the window system from another
// thread after `delay`, while the window may be in the middle of a step.
class InputLater {
public:
    InputLater(std::function<void()> input, std::chrono::milliseconds delay)
        : m_thread([input = std::move(input), delay] {
              std::this_thread::sleep_for(delay);
              input();
          })
    {
    }
    ~InputLater() { m_thread.join(); }
    InputLater(const InputLater&) = delete;
    InputLater& operator=(const InputLater&) = delete;

private:
    std::thread m_thread;
};

struct SilentCase {
    const char* name;
    bool aSilent;
    bool bSilent;
};

// Named by its name alone: its padding bytes mean nothing.
void PrintTo(const SilentCase& c, std::ostream* out)
{
    *out << c.name;
}

class SilentPanels : public VanishRig, public ::testing::WithParamInterface<SilentCase> {
protected:
    template <typename T = QAbstractButton>
    T* Control(int id) const
    {
        return FindControl<T>(*window, id);
    }

    static bool EndsWithOff(PtyController& controller)
    {
        const std::vector<Bytes> sent = Commands(controller);
        return !sent.empty() && sent.back() == Bytes{CMD_OUTPUT_OFF};
    }
};

}  // namespace

TEST_P(SilentPanels, OneStopMadeWhileTheyWaitEndsTheRunAndSwitchesEveryPanelOff)
{
    const SilentCase c = GetParam();
    Type(Control<QLineEdit>(IDC_DURATION), "1");
    Type(Control<QLineEdit>(IDC_PERCENT_A), "50");
    Type(Control<QLineEdit>(IDC_PERCENT_B), "50");
    QTest::mouseClick(Control(IDC_ADD), Qt::LeftButton);
    SetFaults(first, [&](ControllerFaults& f) { f.silentToAll = c.aSilent; });
    SetFaults(second, [&](ControllerFaults& f) { f.silentToAll = c.bSilent; });
    auto* runForever = Control(IDC_RUN_FOREVER);

    {
        // The Stop lands 100 ms into the first step, while the silent panels'
        // commands still wait for an answer.
        const QPointF centre = QRectF(runForever->rect()).center();
        const QPointF global = runForever->mapToGlobal(centre);
        InputLater later(
            [=] {
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(runForever,
                                                new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                                type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                 : Qt::NoButton,
                                                                Qt::NoModifier));
            },
            std::chrono::milliseconds(100));
        QTest::mouseClick(runForever, Qt::LeftButton);
        QTest::qWait(150);
    }
    const bool stopped = QTest::qWaitFor([&] { return !window->ProfileRunning(); }, 3000);

    EXPECT_TRUE(stopped) << "the Stop was lost";
    EXPECT_EQ(ShownCaption(runForever->text()), "Run Forever");
    EXPECT_TRUE(QTest::qWaitFor([&] { return EndsWithOff(first) && EndsWithOff(second); }, 3000));
    const std::size_t sentA = Commands(first).size();
    QTest::qWait(1100);
    EXPECT_EQ(Commands(first).size(), sentA) << "a step ran after the Stop";
}

INSTANTIATE_TEST_SUITE_P(
    Silent, SilentPanels,
    ::testing::Values(SilentCase{"PanelA", true, false}, SilentCase{"PanelsAAndB", true, true}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });
