#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <QLineEdit>
#include <QPushButton>

#include "CVerrinDlg.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "FindControl.h"
#include "QueuedInput.h"
#include "RecordingPrompts.h"
#include "ResourceIds.h"

namespace {

// The link's tick counter; the first reading after `during` is set falls in
// the middle of the command that is being sent.
class DuringCommandClock final : public IClock {
public:
    explicit DuringCommandClock(FakeClock& inner) : m_inner(inner) {}
    std::uint32_t NowMs() override
    {
        if (during)
            std::exchange(during, nullptr)();
        return m_inner.NowMs();
    }
    void SleepMs(std::uint32_t ms) override { m_inner.SleepMs(ms); }
    std::function<void()> during;

private:
    FakeClock& m_inner;
};


}  // namespace

// A silent controller keeps Set waiting out its time-out. A click on 100 % and
// a digit typed meanwhile are dropped: carried out afterwards they would send
// full intensity, which the operator never asked for once Set was busy.
TEST(BusyWindow, InputMadeWhileACommandWaitsOutItsTimeoutIsDropped)
{
    FakeClock fake(1000);
    EmulatorBus bus(fake);
    RecordingPrompts prompts;
    DuringCommandClock clock(fake);
    ControllerModel& controller = bus.AddController("Reror Unit 1", "5000001");
    CVerrinDlg window(RerorLink{bus, clock, prompts});
    window.OnInitDialog();
    window.show();
    controller.commands.clear();
    controller.faults.silentToAll = true;

    auto* directBox = FindControl<QLineEdit>(window, IDC_DIRECT);
    directBox->setText("40");
    clock.during = [&] {
        // A silent controller holds the window for the whole time-out: long
        // enough for the operator to see it freeze.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QueueClick(*FindControl(window, IDC_FULL));
        QueueKey(*directBox, Qt::Key_9, "9");
    };
    FindControl<QPushButton>(window, IDC_DIRECT_SET)->click();
    QCoreApplication::processEvents();

    EXPECT_EQ(controller.commands, (std::vector<std::vector<std::uint8_t>>{{0x31, 101}}));
    // The unanswered Set says so itself; the dropped 100 % adds nothing.
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"USB Send Failed."});
    EXPECT_EQ(directBox->text(), "40");
}
