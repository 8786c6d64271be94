#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <ostream>

#include "InputLater.h"
#include "Mnemonics.h"
#include "Opcodes.h"
#include "QtPrompts.h"
#include "ResourceIds.h"
#include "VanishRig.h"

// Controllers that never answer while an endless profile runs: the operator's
// one Stop, Escape on the pause box or close, made while the panels' commands
// wait out their time-outs, ends the run and switches off every panel.
namespace {

// How the operator ends the run: the running button's Stop, Escape on the
// pause box, or the window's close box (quitting with the run stopped).
enum class Ending { StopButton, EscapeOnPauseBox, CloseBox };

struct SilentCase {
    const char* name;
    bool aSilent;
    bool bSilent;
    Ending ending;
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

    static bool OnlyOffsFrom(PtyController& controller, std::size_t mark)
    {
        const std::vector<Bytes> sent = Commands(controller);
        return std::all_of(sent.begin() + static_cast<std::ptrdiff_t>(mark), sent.end(),
                           [](const Bytes& command) { return command == Bytes{CMD_OUTPUT_OFF}; });
    }
};

}  // namespace

// The operator's one Stop, Escape or close lands 100 ms into the first step
// or the pause, while the silent panels' commands still wait for an answer:
// the window system queues it from a thread of its own.
TEST_P(SilentPanels, OneStopMadeWhileTheyWaitEndsTheRunAndSwitchesEveryPanelOff)
{
    const SilentCase c = GetParam();
    Type(Control<QLineEdit>(IDC_DURATION), "1");
    Type(Control<QLineEdit>(IDC_PERCENT_A), "50");
    Type(Control<QLineEdit>(IDC_PERCENT_B), "50");
    if (c.ending == Ending::EscapeOnPauseBox)
        QTest::mouseClick(Control(IDC_PAUSE_AFTER_STEP), Qt::LeftButton);
    QTest::mouseClick(Control(IDC_ADD), Qt::LeftButton);
    SetFaults(first, [&](ControllerFaults& f) { f.silentToAll = c.aSilent; });
    SetFaults(second, [&](ControllerFaults& f) { f.silentToAll = c.bSilent; });
    auto* runForever = Control(IDC_RUN_FOREVER);
    constexpr std::chrono::milliseconds LANDS_AFTER{100};

    int pauseBoxes = 0;
    std::vector<QString> pauseBoxTexts;
    switch (c.ending) {
    case Ending::StopButton: {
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
            LANDS_AFTER);
        QTest::mouseClick(runForever, Qt::LeftButton);
        QTest::qWait(150);
        break;
    }
    case Ending::EscapeOnPauseBox:
        // The desktop's own box, held open by its event loop as in the
        // program; Escape is queued to whatever modal box is up by then.
        prompts.onMessage = [&](const Message& message) {
            if (message.caption != "Awaiting User Interaction")
                return;
            ++pauseBoxes;
            QTimer::singleShot(LANDS_AFTER, [&] {
                QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_FALSE(box.isNull());
                pauseBoxTexts.push_back(box->text());
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(box, new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier));
                // A lost Escape leaves the box open: OK closes it then, so
                // the test ends and the run goes on for the checks to see.
                QTimer::singleShot(2000, [box] {
                    if (box)
                        box->button(QMessageBox::Ok)->click();
                });
            });
            QtPrompts desktop;
            prompts.boxAnswers.push_front(desktop.ShowMessageOr(message, prompts.otherButtons.back()));
        };
        QTest::mouseClick(runForever, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pauseBoxes > 0; }, 3000));
        break;
    case Ending::CloseBox: {
        prompts.choices = {1};
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        InputLater later([=] { QCoreApplication::postEvent(handle, new QCloseEvent); }, LANDS_AFTER);
        QTest::mouseClick(runForever, Qt::LeftButton);
        QTest::qWait(150);
        break;
    }
    }
    const bool stopped = QTest::qWaitFor([&] { return !window->ProfileRunning(); }, 3000);

    EXPECT_TRUE(stopped) << "the operator's one input was lost";
    EXPECT_EQ(ShownCaption(runForever->text()), "Run Forever");
    const std::size_t sentA = Commands(first).size();
    const std::size_t sentB = Commands(second).size();
    // The offs queue behind what the silent panels still wait for; then no
    // step follows.
    QTest::qWait(1100);
    EXPECT_TRUE(EndsWithOff(first) && EndsWithOff(second));
    EXPECT_TRUE(OnlyOffsFrom(first, sentA)) << "a step ran after the run was ended";
    EXPECT_TRUE(OnlyOffsFrom(second, sentB)) << "a step ran after the run was ended";
    if (c.ending == Ending::EscapeOnPauseBox) {
        EXPECT_EQ(pauseBoxes, 1);
        EXPECT_EQ(pauseBoxTexts, std::vector<QString>{"Press OK to continue.\n\nStep 1 of 1 has ended; the panels "
                                                      "are off. OK starts again from step 1; Stop Run ends the run."});
    }
    if (c.ending == Ending::CloseBox) {
        ASSERT_EQ(prompts.questions.size(), 1u);
        EXPECT_EQ(prompts.questions[0].buttons[1], "Quit Without Saving");
        EXPECT_FALSE(window->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Silent, SilentPanels,
    ::testing::Values(SilentCase{"PanelA", true, false, Ending::StopButton},
                      SilentCase{"PanelsAAndB", true, true, Ending::StopButton},
                      SilentCase{"PanelAEscapeOnPauseBox", true, false, Ending::EscapeOnPauseBox},
                      SilentCase{"PanelsAAndBEscapeOnPauseBox", true, true, Ending::EscapeOnPauseBox},
                      SilentCase{"PanelsAAndBCloseBox", true, true, Ending::CloseBox}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });
