/*
 * Tests profile runs on the fake clock: Run Once and Run Forever, pauses, stops, edits during a
 * run, and how the bars, slider, direct box, indicators and bold running row follow along. A run
 * sets two timers through the rig's timer host. STEP lasts the current step's length in
 * milliseconds, and TICK fires every 1000 ms to move the bars. Tests fire these timers with
 * FireNext or RunUntil and check the commands each panel received, clearing them with
 * ForgetCommands between phases. Pause boxes are answered through rig.prompts, whose onMessage
 * hook lets a test inspect the window while the box is open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QFont>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>

#include "ProfileRig.h"

namespace {

// Timer ids as passed to the timer host: STEP ends the current step and TICK moves the bars each
// second. Id 12, used below, is neither.
constexpr int STEP = 10;
constexpr int TICK = 11;

class ProfileRunner : public testing::Test {
protected:
    // Four controllers by default, so all four panels take commands.
    explicit ProfileRunner(int controllers = 4) : rig(controllers) {}
    void SetUp() override { rig.Open(); }

    void ExpectIdleCaptions()
    {
        EXPECT_EQ(rig.Text(IDC_RUN_ONCE), "Run Once");
        EXPECT_EQ(rig.Text(IDC_RUN_FOREVER), "Run Forever");
    }

    // The run has come to an end: panels off, controls cleared, no timer left.
    void ExpectEnded()
    {
        for (int panel = 0; panel < 4; ++panel) {
            // Every panel must have had at least one command before this is called, since its last
            // command must be Off.
            ASSERT_FALSE(rig.Commands(panel).empty()) << "panel " << panel;
            EXPECT_EQ(rig.Commands(panel).back(), Off()) << "panel " << panel;
            EXPECT_FALSE(rig.window->Reror(panel).m_outputOn);
        }
        EXPECT_EQ(rig.LedsTicked(), 0);
        EXPECT_EQ(rig.Text(IDC_DIRECT), "");
        EXPECT_FALSE(rig.Ticked(IDC_RUN_ONCE));
        EXPECT_FALSE(rig.timers.AnySet());
        ExpectIdleCaptions();
    }

    ProfileRig rig;
};

TEST_F(ProfileRunner, RunOnceOverAnEmptyListEndsAtOnce)
{
    rig.Click(IDC_RUN_ONCE);

    // An empty range is drawn as an empty bar, not as a busy indicator.
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->maximum(), 1);
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), 0);
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel), CommandList{Off()}) << "panel " << panel;
    ExpectEnded();
    // No timer was ever set for an empty list.
    EXPECT_TRUE(rig.timers.sets.empty());
}

TEST_F(ProfileRunner, RunOncePausesAfterTheFlaggedStepThenEnds)
{
    rig.Add({10, 50, 0, 0, 0, false});
    rig.Add({5, 0, 0, 0, 0, true});

    rig.Click(IDC_RUN_ONCE);
    EXPECT_EQ(rig.Text(IDC_RUN_ONCE), "Stop");
    EXPECT_EQ(rig.Commands(0), CommandList{On(0x7F)});
    // A 10 s step sets STEP to 10000 ms, then TICK to 1000 ms.
    EXPECT_EQ(rig.timers.sets, (std::vector<std::pair<int, std::uint32_t>>{{STEP, 10000}, {TICK, 1000}}));
    // The profile bar spans 10 + 5 = 15 s, and the step bar spans the first step's 10 s.
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->maximum(), 15);
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->maximum(), 10);
    // The slider shows 100 minus the selected panel's percent: 50 gives 50.
    EXPECT_EQ(rig.Slider(), 50);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "50");
    EXPECT_EQ(rig.LedsTicked(), 25);

    // Nine ticks, then the end of the first step.
    for (int tick = 1; tick <= 9; ++tick) {
        ASSERT_TRUE(rig.timers.FireNext());
        EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), tick);
        EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), tick);
    }
    rig.ForgetCommands();
    rig.timers.sets.clear();
    // The tenth second ends step 0 instead of ticking. Step 1 is at 0 percent, so it sends Off and
    // sets a 5000 ms STEP.
    ASSERT_TRUE(rig.timers.RunUntil(STEP));
    EXPECT_EQ(rig.Commands(0), CommandList{Off()});
    EXPECT_EQ(rig.timers.sets, (std::vector<std::pair<int, std::uint32_t>>{{STEP, 5000}, {TICK, 1000}}));
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), 10);
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->maximum(), 5);

    // While the pause message is open the panels are dark and no timer runs.
    bool paused = false;
    rig.prompts.onMessage = [&](const Message& message) {
        paused = true;
        EXPECT_EQ(message.text, "Press OK to continue.\n\nStep 2 of 2 has ended; the panels are off. "
                                "OK finishes the run; Stop Run ends the run.");
        EXPECT_EQ(message.caption, "Awaiting User Interaction");
        EXPECT_EQ(message.icon, MessageIcon::Information);
        EXPECT_EQ(message.owner, rig.Owner());
        for (int panel = 0; panel < 4; ++panel)
            EXPECT_EQ(rig.Commands(panel).back(), Off()) << "panel " << panel;
        // Two commands since ForgetCommands: Off for step 1's 0 percent and Off again for the
        // pause.
        EXPECT_EQ(rig.Commands(0).size(), 2u);
        EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
        EXPECT_EQ(rig.LedsTicked(), 0);
        EXPECT_FALSE(rig.timers.AnySet());
        EXPECT_TRUE(rig.Ticked(IDC_RUN_ONCE));
    };
    ASSERT_TRUE(rig.timers.RunUntil(STEP));
    EXPECT_TRUE(paused);
    EXPECT_EQ(rig.prompts.messages.size(), 1u);

    ExpectEnded();
    // The bars keep their last positions, the slider the last step's.
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), 15);
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 5);
    EXPECT_EQ(rig.Slider(), 100);
}

TEST_F(ProfileRunner, RunForeverStartsAgainAfterEachPauseUntilStop)
{
    rig.Add({10, 50, 0, 0, 0, false});
    rig.Add({5, 0, 0, 0, 0, true});
    int pauses = 0;
    rig.prompts.onMessage = [&](const Message&) { ++pauses; };

    rig.Click(IDC_RUN_FOREVER);
    EXPECT_EQ(rig.Text(IDC_RUN_FOREVER), "Stop");
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(rig.timers.RunUntil(STEP));
        ASSERT_TRUE(rig.timers.RunUntil(STEP));
        EXPECT_EQ(pauses, round + 1);
    }
    // Step 0, step 1 and the pause, three times over, and step 0 again.
    const CommandList round{On(0x7F), Off(), Off()};
    CommandList expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), round.begin(), round.end());
    expected.push_back(On(0x7F));
    EXPECT_EQ(rig.Commands(0), expected);
    // Step 0 of the fourth round is running, so the last two timer sets are its 10000 ms STEP and
    // the TICK.
    EXPECT_TRUE(rig.timers.IsSet(STEP));
    EXPECT_TRUE(rig.Ticked(IDC_RUN_FOREVER));
    EXPECT_EQ(rig.timers.sets.back(), std::make_pair(TICK, 1000u));
    EXPECT_EQ(rig.timers.sets[rig.timers.sets.size() - 2], std::make_pair(STEP, 10000u));

    rig.Click(IDC_RUN_FOREVER);

    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    ExpectEnded();
    EXPECT_EQ(pauses, 3);
}

// The slider shows the panel off once the run has switched it off.
TEST_F(ProfileRunner, StopDuringAStepResetsTheBarsAndShowsTheSliderOff)
{
    rig.Add({10, 40, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);
    for (int tick = 0; tick < 3; ++tick)
        rig.timers.FireNext();
    ASSERT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 3);
    rig.ForgetCommands();

    rig.Click(IDC_RUN_ONCE);

    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 0);
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), 0);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "");
    // The slider is back at 100, which is how it shows panel A off.
    EXPECT_EQ(rig.Slider(), 100);
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel), CommandList{Off()}) << "panel " << panel;
    ExpectEnded();
}

// Wherever the run switches the panels off, the slider, box and indicators
// show it, and the pause box and the end send nothing of their own making.
TEST_F(ProfileRunner, TheDisplayShowsThePanelsOffAtAPauseAndAtTheEnd)
{
    rig.Add({2, 70, 0, 0, 0, true});
    rig.Add({2, 30, 0, 0, 0, false});
    int sliderAtPause = -1;
    rig.prompts.onMessage = [&](const Message&) {
        sliderAtPause = rig.Slider();
        EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
        EXPECT_EQ(rig.LedsTicked(), 0);
    };
    rig.Click(IDC_RUN_ONCE);
    // The first step is at 70 percent, so the slider reads 30.
    ASSERT_EQ(rig.Slider(), 30);

    rig.timers.RunUntil(STEP);
    // While the pause box was open the slider read 100 (off). After OK, step 2 at 30 percent puts
    // it at 70.
    EXPECT_EQ(sliderAtPause, 100);
    EXPECT_EQ(rig.Slider(), 70);
    rig.ForgetCommands();
    rig.timers.RunUntil(STEP);

    EXPECT_EQ(rig.Slider(), 100);
    EXPECT_EQ(rig.Commands(0), CommandList{Off()});
    ExpectEnded();
}

// The pause box also offers Stop Run; it, Escape and the close box all
// answer the box that way, and the run stops as the Stop button stops it.
TEST_F(ProfileRunner, StopRunInThePauseBoxStopsTheRunAsStopDoes)
{
    rig.Add({3, 40, 0, 0, 0, true});
    rig.Add({3, 60, 0, 0, 0, false});
    // The pause box is answered with its other button, Stop Run.
    rig.prompts.boxAnswers = {BoxAnswer::Other};
    rig.Click(IDC_RUN_FOREVER);
    rig.timers.FireNext();
    rig.ForgetCommands();

    ASSERT_TRUE(rig.timers.RunUntil(STEP));

    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "Press OK to continue.\n\nStep 1 of 2 has ended; the panels are off. "
                                            "OK runs step 2; Stop Run ends the run.");
    EXPECT_EQ(rig.prompts.messages[0].caption, "Awaiting User Interaction");
    EXPECT_EQ(rig.prompts.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(rig.prompts.otherButtons, std::vector<std::string>{"Stop Run"});
    // Off for the pause, off again for the stop, as the Stop button would.
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel), (CommandList{Off(), Off()})) << "panel " << panel;
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 0);
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->value(), 0);
    EXPECT_EQ(rig.Slider(), 100);
    ExpectEnded();
}

// The box says what OK will do, and OK does it: at the last step of an
// endless run it starts again from the first.
TEST_F(ProfileRunner, ThePauseBoxAtTheLastStepOfAnEndlessRunSaysOkStartsAgain)
{
    rig.Add({2, 30, 0, 0, 0, false});
    rig.Add({2, 70, 0, 0, 0, true});
    rig.Click(IDC_RUN_FOREVER);
    ASSERT_TRUE(rig.timers.RunUntil(STEP));
    rig.ForgetCommands();
    ASSERT_TRUE(rig.timers.RunUntil(STEP));

    ASSERT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Press OK to continue.\n\nStep 2 of 2 has ended; the "
                                                            "panels are off. OK starts again from step 1; Stop Run "
                                                            "ends the run."});
    // Off for the pause, then OK restarts at step 1 with 30 percent.
    EXPECT_EQ(rig.Commands(0), (CommandList{Off(), On(PercentToLevel(30))}));
    EXPECT_TRUE(rig.Ticked(IDC_RUN_FOREVER));
    rig.Click(IDC_RUN_FOREVER);
    ExpectEnded();
}

// Steps that add up to no time at all would come round again at once, for
// good: an endless run over them plays them once and ends, as over an empty list.
TEST_F(ProfileRunner, AnEndlessRunOverStepsOfNoTimeRunsOnceAndEnds)
{
    rig.Click(IDC_CLEAR_ALL);
    // With the boxes emptied by Clear All, Add gives a 0 s step at 0 percent with pause ticked,
    // since Clear All ticks the pause box.
    rig.Click(IDC_ADD);
    rig.Add({0, 50, 0, 0, 0, false});

    rig.Click(IDC_RUN_FOREVER);
    // Capped at 100 expiries so that a run coming round without end cannot hang the test.
    for (int expiry = 0; expiry < 100 && rig.timers.FireNext(); ++expiry) {
    }

    EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Press OK to continue.\n\nStep 1 of 2 has ended; the "
                                                            "panels are off. OK runs step 2; Stop Run ends the run."});
    // Step 1 sends Off, the pause sends Off, step 2 sends On at 50 percent, and the end sends Off.
    // There is no second round.
    EXPECT_EQ(rig.Commands(0), (CommandList{Off(), Off(), On(PercentToLevel(50)), Off()}));
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    ExpectEnded();
}

// The running step's row is drawn in bold; the selection and its mark stay
// where the operator left them.
TEST_F(ProfileRunner, TheRunningRowIsMarkedWithoutTouchingTheSelection)
{
    rig.Add({1, 10, 0, 0, 0, false});
    rig.Add({1, 20, 0, 0, 0, false});
    rig.Add({1, 30, 0, 0, 0, false});
    rig.ClickRow(2);
    // Collects rows that have any cell whose font role is bold.
    const auto boldRows = [&] {
        std::vector<int> rows;
        for (int row = 0; row < rig.Rows(); ++row)
            for (int column = 0; column < 6; ++column)
                if (rig.List()->model()->index(row, column).data(Qt::FontRole).value<QFont>().bold()) {
                    rows.push_back(row);
                    break;
                }
        return rows;
    };
    const auto selectedRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& index : rig.List()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    };
    ASSERT_EQ(selectedRows(), std::vector<int>{2});
    // The view repaints only the rows it is told about: the one that loses the
    // mark as well as the one that gets it, each in every column.
    QSignalSpy changes(rig.List()->model(), &QAbstractItemModel::dataChanged);
    const int lastColumn = rig.List()->model()->columnCount() - 1;
    // Collects rows whose dataChanged range covered every column with an empty role list or the
    // font role. The spy is cleared on each call, so each check sees only the changes since the
    // last one.
    const auto repaintedRows = [&changes, lastColumn] {
        std::vector<int> rows;
        for (const QList<QVariant>& change : changes) {
            const auto first = change[0].value<QModelIndex>();
            const auto last = change[1].value<QModelIndex>();
            const auto roles = change[2].value<QList<int>>();
            if (first.column() == 0 && last.column() == lastColumn && (roles.isEmpty() || roles.contains(Qt::FontRole)))
                for (int row = first.row(); row <= last.row(); ++row)
                    rows.push_back(row);
        }
        changes.clear();
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    rig.Click(IDC_RUN_ONCE);
    EXPECT_EQ(boldRows(), std::vector<int>{0});
    EXPECT_EQ(repaintedRows(), std::vector<int>{0});
    rig.timers.RunUntil(STEP);
    EXPECT_EQ(boldRows(), std::vector<int>{1});
    // Moving to step 1 repaints row 0, which loses bold, and row 1, which gains it.
    EXPECT_EQ(repaintedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(rig.window->SelectionMark(), 2);
    EXPECT_TRUE(rig.window->StepSelected());

    rig.Click(IDC_RUN_ONCE);
    EXPECT_TRUE(boldRows().empty());
    // Stopping repaints only the row that loses bold.
    EXPECT_EQ(repaintedRows(), std::vector<int>{1});
    EXPECT_EQ(selectedRows(), std::vector<int>{2});

    // It goes at the end of the profile too.
    rig.Click(IDC_RUN_ONCE);
    for (int expiry = 0; expiry < 100 && rig.timers.FireNext(); ++expiry) {
    }
    EXPECT_TRUE(boldRows().empty());
    EXPECT_EQ(rig.window->SelectionMark(), 2);
}

TEST_F(ProfileRunner, ProfileBarMaximumIsTheLow16BitsOfTheTotal)
{
    rig.Add({40000, 0, 0, 0, 0, false});
    rig.Add({30000, 0, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);
    // 40000 + 30000 = 70000, and dropping the bits above 16 gives 70000 - 65536 = 4464.
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->maximum(), 4464);
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->maximum(), 40000);
    // STEP is 40000 s in milliseconds, 40000000.
    EXPECT_EQ(rig.timers.sets.front(), std::make_pair(STEP, 40000000u));
}

TEST_F(ProfileRunner, SelectedPanelShowsItsOwnStepPercents)
{
    // Panel B is selected, so the slider, box and indicators follow each step's second percent.
    rig.Click(IDC_REROR_B);
    rig.Add({1, 30, 60, 0, 0, false});
    rig.Add({1, 80, 0, 0, 0, false});

    rig.Click(IDC_RUN_ONCE);
    // 100 - 60 = 40.
    EXPECT_EQ(rig.Slider(), 40);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "60");
    EXPECT_EQ(rig.LedsTicked(), 25);
    EXPECT_EQ(rig.Commands(0), CommandList{On(PercentToLevel(30))});
    EXPECT_EQ(rig.Commands(1), CommandList{On(PercentToLevel(60))});

    rig.timers.RunUntil(STEP);
    EXPECT_EQ(rig.Commands(0).back(), On(PercentToLevel(80)));
    // Step 1 has 0 percent for panel B, so the slider reads 100, the box 0 and no indicator is
    // ticked, while panel A gets 80 percent.
    EXPECT_EQ(rig.Slider(), 100);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "0");
    EXPECT_EQ(rig.LedsTicked(), 0);
}

TEST_F(ProfileRunner, NegativeDurationsLastNoTimeAndPercentsAreKeptWithin0To100)
{
    rig.Add({-5, 150, -20, 100, 0, false});
    rig.Add({3, 0, 0, 0, 0, false});

    rig.Click(IDC_RUN_ONCE);

    // A -5 s step counts as no time: STEP gets 0 ms, and the step bar is given maximum 1 so that
    // it shows empty rather than busy.
    EXPECT_EQ(rig.timers.sets.front(), std::make_pair(STEP, 0u));
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->maximum(), 1);
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 0);
    // The profile bar counts the negative step as 0, so 0 + 3 = 3.
    EXPECT_EQ(rig.Bar(IDC_PROFILE_PROGRESS)->maximum(), 3);
    // 150 is held at 100 and sends On(0xFF), the same as 100 on panel C. On panel B, -20 is held
    // at 0 and sends Off.
    EXPECT_EQ(rig.Commands(0), CommandList{On(0xFF)});
    EXPECT_EQ(rig.Commands(1), CommandList{Off()});
    EXPECT_EQ(rig.Commands(2), CommandList{On(0xFF)});
    // Panel A is at 100 percent, so the slider reads 0.
    EXPECT_EQ(rig.Slider(), 0);
    EXPECT_EQ(rig.Text(IDC_DIRECT), "100");

    const std::uint32_t before = rig.clock.NowMs();
    rig.timers.RunUntil(STEP);
    // The 0 ms step passes without moving the fake clock, and step 1 then sets 3000 ms.
    EXPECT_EQ(rig.clock.NowMs(), before);
    EXPECT_EQ(rig.timers.sets[2], std::make_pair(STEP, 3000u));
}

TEST_F(ProfileRunner, EditsTakeEffectFromTheNextStep)
{
    rig.Add({1, 10, 0, 0, 0, false});
    rig.Add({1, 20, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);

    // Step 0 runs; a step goes in before row 1, and the last row is removed.
    rig.ClickRow(1);
    rig.Add({1, 30, 0, 0, 0, false});
    rig.ClickRow(2);
    // Row 2 now holds the 20 percent step, which is removed. The mark goes with it, so the next
    // Add appends 40 percent.
    rig.Click(IDC_REMOVE_STEP);
    rig.Add({1, 40, 0, 0, 0, false});
    EXPECT_EQ(rig.Commands(0), CommandList{On(PercentToLevel(10))});

    rig.timers.RunUntil(STEP);
    rig.timers.RunUntil(STEP);
    rig.timers.RunUntil(STEP);
    // Step 0 was already running. The rest run as edited: 30, then 40, then Off at the end.
    EXPECT_EQ(rig.Commands(0), (CommandList{On(PercentToLevel(10)), On(PercentToLevel(30)), On(PercentToLevel(40)), Off()}));
    ExpectEnded();
}

TEST_F(ProfileRunner, ClearAllEndsASingleRunAtTheNextStepBoundary)
{
    rig.Add({2, 10, 0, 0, 0, false});
    rig.Add({2, 20, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);
    rig.Click(IDC_CLEAR_ALL);
    // Clear All during a run leaves the step timer set. The run ends only when that timer fires.
    EXPECT_TRUE(rig.timers.IsSet(STEP));

    rig.timers.RunUntil(STEP);

    EXPECT_EQ(rig.Commands(0), (CommandList{On(PercentToLevel(10)), Off()}));
    ExpectEnded();
}

TEST_F(ProfileRunner, AnEndlessRunWithNoStepsEnds)
{
    // With no steps, Run Forever unticks itself at once.
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    ExpectEnded();

    // Emptied while it runs: it ends at the next step boundary.
    rig.Add({1, 10, 0, 0, 0, false});
    rig.Click(IDC_RUN_FOREVER);
    rig.Click(IDC_CLEAR_ALL);
    rig.timers.RunUntil(STEP);
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    ExpectEnded();
}

TEST_F(ProfileRunner, TickingTheOtherButtonRestartsInItsModeAndEachClearStopsOnlyItsOwnCaption)
{
    rig.Add({1, 10, 0, 0, 0, false});
    rig.Add({1, 20, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);
    rig.timers.RunUntil(STEP);
    ASSERT_EQ(rig.Commands(0).back(), On(PercentToLevel(20)));

    // Ticking Run Forever mid-run restarts from step 0 at 10 percent, and both buttons read Stop.
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_EQ(rig.Commands(0).back(), On(PercentToLevel(10)));
    EXPECT_EQ(rig.Text(IDC_RUN_ONCE), "Stop");
    EXPECT_EQ(rig.Text(IDC_RUN_FOREVER), "Stop");
    // Endless now: past the last step it starts again.
    rig.timers.RunUntil(STEP);
    rig.timers.RunUntil(STEP);
    EXPECT_EQ(rig.Commands(0).back(), On(PercentToLevel(10)));

    // Unticking Run Once stops the timers and restores its own caption. Run Forever stays ticked,
    // reading Stop, until it is pressed.
    rig.Click(IDC_RUN_ONCE);
    EXPECT_FALSE(rig.Ticked(IDC_RUN_ONCE));
    EXPECT_EQ(rig.Text(IDC_RUN_ONCE), "Run Once");
    EXPECT_TRUE(rig.Ticked(IDC_RUN_FOREVER));
    EXPECT_EQ(rig.Text(IDC_RUN_FOREVER), "Stop");
    EXPECT_FALSE(rig.timers.AnySet());

    rig.ForgetCommands();
    // That press sends Off to panel A and restores both captions.
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    EXPECT_EQ(rig.Commands(0), CommandList{Off()});
    ExpectIdleCaptions();
}

TEST_F(ProfileRunner, TheEndOfASingleRunLeavesRunForeverTickedForAStop)
{
    rig.Add({1, 10, 0, 0, 0, false});
    rig.Click(IDC_RUN_FOREVER);
    rig.Click(IDC_RUN_ONCE);
    // Run Once was pressed last, so the single step ends the run and Run Once unticks. Run Forever
    // is left ticked.
    rig.timers.RunUntil(STEP);

    EXPECT_FALSE(rig.Ticked(IDC_RUN_ONCE));
    EXPECT_TRUE(rig.Ticked(IDC_RUN_FOREVER));
    ExpectIdleCaptions();
    EXPECT_FALSE(rig.timers.AnySet());

    rig.ForgetCommands();
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_FALSE(rig.Ticked(IDC_RUN_FOREVER));
    EXPECT_EQ(rig.Commands(0), CommandList{Off()});
    EXPECT_FALSE(rig.timers.AnySet());
}

TEST_F(ProfileRunner, OtherTimersAreIgnored)
{
    rig.Add({5, 10, 0, 0, 0, false});
    rig.Click(IDC_RUN_ONCE);
    rig.ForgetCommands();
    // Id 12 is neither STEP nor TICK: no command is sent, the bar stays put and STEP stays set.
    rig.window->OnTimer(12);
    EXPECT_TRUE(rig.Commands(0).empty());
    EXPECT_EQ(rig.Bar(IDC_STEP_PROGRESS)->value(), 0);
    EXPECT_TRUE(rig.timers.IsSet(STEP));
}

struct PanelCountCase {
    int controllers;
    std::size_t drivenPanels;
};

// Names each parameter set in the test output.
void PrintTo(const PanelCountCase& c, std::ostream* out)
{
    *out << c.controllers << " controllers, " << c.drivenPanels << " driven";
}

class ProfileRunnerPanelCount : public testing::TestWithParam<PanelCountCase> {};

TEST_P(ProfileRunnerPanelCount, OnlyAttachedPanelsAreDriven)
{
    // Four controllers answer, but panel A's count says how many a run drives.
    ProfileRig rig(4);
    rig.Open();
    const PanelCountCase c = GetParam();
    // Set after Open, panel A's device count limits how many panels the run drives.
    rig.window->Reror(0).m_deviceCount = c.controllers;
    rig.Add({1, 10, 20, 50, 70, false});

    rig.Click(IDC_RUN_ONCE);
    const std::uint8_t levels[] = {PercentToLevel(10), PercentToLevel(20), PercentToLevel(50), PercentToLevel(70)};
    // Only the first drivenPanels panels get a command, and panel A's first command is its 10
    // percent level.
    for (std::size_t panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel).size(), panel < c.drivenPanels ? 1u : 0u) << "panel " << panel;
    EXPECT_EQ(rig.Commands(0).front(), On(levels[0]));

    rig.ForgetCommands();
    rig.Click(IDC_RUN_ONCE);
    for (std::size_t panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel), panel < c.drivenPanels ? CommandList{Off()} : CommandList{}) << "panel " << panel;
}

// Two of four panels driven, and four of four.
INSTANTIATE_TEST_SUITE_P(Counts, ProfileRunnerPanelCount, testing::Values(PanelCountCase{2, 2}, PanelCountCase{4, 4}));

}  // namespace
