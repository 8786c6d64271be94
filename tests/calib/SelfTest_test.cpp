/*
 * Checks the console's self-test. It writes 0 to every pot and switches the output on at level 32.
 * It then lights each pot in turn at 128 for a second, sets it back to 0, and finally switches the
 * output off. The fixture opens a live panel and the console with volatile wipers pot + 1 and
 * non-volatile 50, then starts recording, so Sent() holds only the test's commands. Two clock
 * wrappers stand in for the console's clock: one notes the command count at each pause, the other
 * runs a hook at each pause so a test can inspect or poke the window mid-test.
 */
#include <QLabel>
#include <QTest>

#include "ConsoleFixture.h"
#include "DialogButton.h"
#include "QueuedInput.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SelfTestTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        // Volatile wipers of 1 to 25 differ from the 0 the self-test leaves, which lets the test
        // show that the cells are not refreshed from the device.
        for (int pot = 0; pot < POT_COUNT; ++pot)
            controller.pots[pot] = {static_cast<std::uint8_t>(pot + 1), 50};
        OpenLivePanel();
        OpenConsole();
        StartRecording();
    }
};

}  // namespace

TEST_F(SelfTestTest, LightsEachPotInTurnAndLeavesTheMapsAlone)
{
    const std::uint64_t sleptBefore = clock.TotalSleptMs();
    Click(IDC_RUN_SELFTEST);

    // The expected sequence: one write of all pots at 0, output on at 32, then for each pot a set
    // to 128 and a set to 0, and finally output off.
    std::vector<Bytes> expected{Bytes(1 + POT_COUNT, 0), {CMD_OUTPUT_ON, 32}};
    expected[0][0] = CMD_WRITE_POTS;
    for (std::uint8_t pot = 0; pot < POT_COUNT; ++pot) {
        expected.push_back({CMD_SET_POT, pot, 128});
        expected.push_back({CMD_SET_POT, pot, 0});
    }
    expected.push_back({CMD_OUTPUT_OFF});
    EXPECT_EQ(Sent(), expected);

    // 27 one-second pauses, one after switching on, one per pot and one before switching off, add
    // up to at least 27,000 ms on the fake clock.
    EXPECT_GE(clock.TotalSleptMs() - sleptBefore, 27000u);
    EXPECT_TRUE(prompts.messages.empty());
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        EXPECT_EQ(controller.pots[pot].volatileValue, 0);
        // The device's wipers end at 0, but the cells keep the pot + 1 they showed before, so the
        // self-test leaves the map as it was.
        EXPECT_EQ(CellValue(VolatileCell(pot)), pot + 1);
    }
    EXPECT_FALSE(controller.outputOn);
    EXPECT_FALSE(panel.m_outputOn);
    // The panel records the output as off but keeps level 32.
    EXPECT_EQ(panel.m_outputLevel, 32);
}

TEST_F(SelfTestTest, EachFailedStartCommandGetsItsOwnBoxAndTheTestGoesOn)
{
    // The first write and the output-on each go unanswered once.
    controller.faults.silent[CMD_WRITE_POTS] = 1;
    controller.faults.silent[CMD_OUTPUT_ON] = 1;
    Click(IDC_RUN_SELFTEST);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Failure", "Failure"}));
    // Each failure brings its own "Failure" box, and the count is the same 53 commands as a clean
    // run, so the self-test still goes through every pot and switches off.
    EXPECT_EQ(Sent().size(), 2u + 2u * POT_COUNT + 1u);
    EXPECT_EQ(controller.pots[24].volatileValue, 0);
}

namespace {

// The console's clock, noting how many commands the controller had received
// at each pause.
class PacingClock final : public IClock {
public:
    PacingClock(FakeClock& inner, const ControllerModel& controller) : m_inner(inner), m_controller(controller) {}
    std::uint32_t NowMs() override { return m_inner.NowMs(); }
    void SleepMs(std::uint32_t ms) override
    {
        // Records how many commands the controller had received when the pause began, together
        // with the pause length.
        pauses.emplace_back(m_controller.commands.size(), ms);
        m_inner.SleepMs(ms);
    }
    std::vector<std::pair<std::size_t, std::uint32_t>> pauses;

private:
    FakeClock& m_inner;
    const ControllerModel& m_controller;
};

}  // namespace

TEST_F(SelfTestTest, PausesASecondAfterSwitchingOnWhileEachPotIsLitAndBeforeSwitchingOff)
{
    PacingClock pacing(clock, controller);
    // A console of its own is built on the pacing clock, and start is taken after OnInitDialog, so
    // the offsets count self-test commands only.
    calibDlg console(panel, prompts, pacing);
    console.OnInitDialog();
    const std::size_t start = controller.commands.size();
    FindControl<QPushButton>(console, IDC_RUN_SELFTEST)->click();

    // The first pause comes after the write and the output-on, two commands in. Pot k's pause
    // follows its set to 128, at 3 + 2k, and the last follows all 25 pairs, at 2 + 50, before the
    // switch-off.
    std::vector<std::pair<std::size_t, std::uint32_t>> expected{{start + 2, 1000}};
    for (std::size_t pot = 0; pot < POT_COUNT; ++pot)
        expected.emplace_back(start + 3 + 2 * pot, 1000);
    expected.emplace_back(start + 2 + 2 * POT_COUNT, 1000);
    EXPECT_EQ(pacing.pauses, expected);
}

namespace {

// The console's clock; its pauses are moments in the middle of the self-test.
class PauseHookClock final : public IClock {
public:
    explicit PauseHookClock(FakeClock& inner) : m_inner(inner) {}
    std::uint32_t NowMs() override { return m_inner.NowMs(); }
    void SleepMs(std::uint32_t ms) override
    {
        // The hook runs before the inner clock moves, so it sees the window as it is during the
        // pause.
        if (onPause)
            onPause();
        m_inner.SleepMs(ms);
    }
    std::function<void()> onPause;

private:
    FakeClock& m_inner;
};

int MarkedCell(QWidget& console)
{
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        // A cell is found by IDC_VOLATILE_CELL_FIRST plus its pot index; -1 means no cell is
        // marked.
        if (FindControl<DialogButton>(console, IDC_VOLATILE_CELL_FIRST + pot)->Marked())
            return pot;
    }
    return -1;
}

}  // namespace

// The operator sees which pot is under test; what they click or type during
// the test is dropped, not carried out once it is over.
TEST_F(SelfTestTest, MarksThePotUnderTestAndDropsInputMadeMeanwhile)
{
    PauseHookClock hooked(clock);
    calibDlg console(panel, prompts, hooked);
    console.OnInitDialog();
    console.show();
    QPushButton* cell = FindControl<QPushButton>(console, IDC_VOLATILE_CELL_FIRST + 9);
    QLineEdit* potBox = FindControl<QLineEdit>(console, IDC_POT_VALUE);

    std::vector<int> marked;
    // The marked cell is noted at every pause. At the fourth, while the third pot is lit, a click
    // on cell 9 and a 7 typed into the value box are queued.
    hooked.onPause = [&] {
        marked.push_back(MarkedCell(console));
        if (marked.size() != 4)
            return;
        QueueClick(*cell);
        QueueKey(*potBox, Qt::Key_7, "7");
    };
    const std::size_t before = controller.commands.size();
    FindControl<QPushButton>(console, IDC_RUN_SELFTEST)->click();
    // Events still queued are delivered here, after the test returns, to show they are not carried
    // out late.
    QCoreApplication::processEvents();

    // No cell is marked during the pause after switching on or the one before switching off; each
    // pot's lit second marks that pot's cell.
    std::vector<int> expected{-1};
    for (int pot = 0; pot < POT_COUNT; ++pot)
        expected.push_back(pot);
    expected.push_back(-1);
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(MarkedCell(console), -1);

    EXPECT_FALSE(cell->isChecked());
    EXPECT_EQ(potBox->text(), "");
    // Cell 9 is unchecked, the box is still empty, and no command beyond the test's 53 was sent.
    EXPECT_EQ(controller.commands.size() - before, 2u + 2u * POT_COUNT + 1u);
}

namespace {

QLabel* ProgressLine(QWidget& console)
{
    return console.findChild<QLabel*>("selfTestProgress");
}

}  // namespace

// The box beside the console counts the pots, and its Cancel, or Escape,
// ends the test before the next pot with the panel off and every wiper at 0.
TEST_F(SelfTestTest, CountsThePotsAndCancelStopsBeforeTheNextPotWithThePanelOff)
{
    struct Case {
        const char* how;
        std::function<void(QWidget& box)> cancel;
    };
    const Case cases[] = {
        {"Cancel", [](QWidget& box) { QueueClick(*box.findChild<QPushButton*>("selfTestCancel")); }},
        // Through the box's window, as the window system delivers a key.
        {"Escape", [](QWidget& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.how);
        PauseHookClock hooked(clock);
        calibDlg console(panel, prompts, hooked);
        console.OnInitDialog();
        console.show();
        // Pause 0 follows switching on; pause k + 1 is pot k's lit second.
        std::vector<std::string> lines;
        // ProgressLine searches the whole console by object name; a label that is absent or hidden
        // is noted as an empty string.
        hooked.onPause = [&] {
            QLabel* line = ProgressLine(console);
            lines.push_back(line && line->isVisible() ? line->text().toStdString() : "");
            // The fifth pause is the fourth pot's lit second, shown as "Pot 4 of 25". Cancelling
            // there still lets that pot go back to 0.
            if (lines.size() == 5)
                row.cancel(*line->window());
        };
        const std::size_t before = controller.commands.size();
        FindControl<QPushButton>(console, IDC_RUN_SELFTEST)->click();

        // Exactly five lines means no pause followed the cancel, not even the one before switching
        // off.
        EXPECT_EQ(lines, (std::vector<std::string>{"Switching the output on", "Pot 1 of 25", "Pot 2 of 25",
                                                   "Pot 3 of 25", "Pot 4 of 25"}));
        std::vector<Bytes> expected{Bytes(1 + POT_COUNT, 0), {CMD_OUTPUT_ON, 32}};
        expected[0][0] = CMD_WRITE_POTS;
        for (std::uint8_t pot = 0; pot < 4; ++pot) {
            expected.push_back({CMD_SET_POT, pot, 128});
            expected.push_back({CMD_SET_POT, pot, 0});
        }
        // After the cancel only the switch-off is sent. Pots 5 to 25 get no commands, and their
        // wipers are still 0 from the opening write.
        expected.push_back({CMD_OUTPUT_OFF});
        EXPECT_EQ(std::vector<Bytes>(controller.commands.begin() + static_cast<std::ptrdiff_t>(before),
                                     controller.commands.end()),
                  expected);
        EXPECT_FALSE(controller.outputOn);
        EXPECT_FALSE(panel.m_outputOn);
        for (int pot = 0; pot < POT_COUNT; ++pot)
            EXPECT_EQ(controller.pots[pot].volatileValue, 0);
        EXPECT_EQ(MarkedCell(console), -1);
        // The box goes with the test; the console takes input again.
        EXPECT_EQ(ProgressLine(console), nullptr);
        EXPECT_TRUE(prompts.messages.empty());
    }
}
