#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CReror.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "FakeTimerHost.h"
#include "Opcodes.h"
#include "ProfileRun.h"
#include "ProfileRunner.h"
#include "RecordingPrompts.h"
#include "Scaling.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using CommandList = std::vector<Bytes>;

ProfileStep Step(std::int32_t seconds, std::int32_t percentA = 0, bool pause = false)
{
    ProfileStep step;
    step.duration = seconds;
    step.percentA = percentA;
    step.pause = pause ? 1 : 0;
    return step;
}

// What the runner told its listener, with the time on the timer host's clock.
struct Event {
    enum Kind { Started, Pause, Ended } kind;
    int index = 0;  // Started, Pause: the step; Ended: 1 when stopped
    std::int64_t atUs = 0;
    bool operator==(const Event&) const = default;
};

struct RecordingListener final : IRunListener {
    explicit RecordingListener(const FakeTimerHost& timers_) : timers(timers_) {}

    void StepStarted(const StepStart& step) override
    {
        events.push_back({Event::Started, step.index, timers.NowUs()});
        starts.push_back(step);
    }
    void ProgressStep() override
    {
        ++progress;
        if (onProgress)
            onProgress();
    }
    void PauseNeeded(int index) override
    {
        events.push_back({Event::Pause, index, timers.NowUs()});
        if (onPause)
            onPause(index);
    }
    void RunEnded(bool stopped) override { events.push_back({Event::Ended, stopped ? 1 : 0, timers.NowUs()}); }

    std::vector<std::int64_t> StartTimes() const
    {
        std::vector<std::int64_t> times;
        for (const Event& event : events)
            if (event.kind == Event::Started)
                times.push_back(event.atUs);
        return times;
    }

    const FakeTimerHost& timers;
    std::vector<Event> events;
    std::vector<StepStart> starts;
    long progress = 0;
    std::function<void(int index)> onPause;
    std::function<void()> onProgress;
};

// The runner on four emulated controllers, its timers on a fake clock.
struct RunnerRig {
    FakeClock clock{1000};
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    RerorLink link{bus, clock, prompts};
    CReror panels[4]{CReror(link), CReror(link), CReror(link), CReror(link)};
    FakeTimerHost timers{clock};
    RecordingListener listener{timers};
    std::vector<ProfileStep> steps;
    ProfileRunner runner{panels, timers, [this] { return std::span<const ProfileStep>(steps); }, listener};

    explicit RunnerRig(int controllers = 4)
    {
        static const char* const SERIALS[] = {"5000001", "5000002", "5000003", "5000004"};
        for (int i = 0; i < controllers; ++i)
            bus.AddController("Reror Unit " + std::to_string(i + 1), SERIALS[i]);
        DiscoverPanels(panels, link, nullptr);
        for (int i = 0; i < controllers; ++i)
            bus.Controller(static_cast<std::size_t>(i)).commands.clear();
    }

    const CommandList& Commands(std::size_t panel) { return bus.Controller(panel).commands; }
};

// Lateness of the step timer's expiries, in the order they come; the rest fire on time.
struct ScheduleCase {
    const char* name;
    std::vector<ProfileStep> steps;
    std::vector<std::int64_t> late;
    std::int64_t operatorMs;              // how long the operator takes to press OK at a pause
    std::vector<std::int64_t> startsAt;   // when each step began, from the start of the run
    std::int64_t endsAt;
    std::int64_t startUs = 0;             // how far into a millisecond the run starts
};

class RunnerSchedule : public testing::TestWithParam<ScheduleCase> {};

TEST_P(RunnerSchedule, StepsBeginAtTheirDueMomentsOrAsSoonAfterAsTheTimersAllow)
{
    const ScheduleCase& c = GetParam();
    RunnerRig rig;
    rig.steps = c.steps;
    rig.listener.onPause = [&](int) {
        rig.timers.Advance(c.operatorMs);
        rig.runner.Continue();
    };
    rig.timers.AdvanceUs(c.startUs);
    const std::int64_t start = rig.timers.NowUs();

    rig.runner.Start(RunMode::Once);
    for (std::int64_t late : c.late)
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER, late));
    while (rig.runner.Running())
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));

    std::vector<std::int64_t> startsAt;
    for (std::int64_t at : rig.listener.StartTimes())
        startsAt.push_back((at - start) / 1000);
    EXPECT_EQ(startsAt, c.startsAt);
    ASSERT_EQ(rig.listener.events.back().kind, Event::Ended);
    EXPECT_EQ(rig.listener.events.back().atUs - start, c.endsAt * 1000);
    EXPECT_FALSE(rig.timers.AnySet());
}

constexpr std::int32_t LONGER_THAN_A_TIMER_S = 2'200'000;  // 2.2e9 ms: beyond 2^31 ms

INSTANTIATE_TEST_SUITE_P(
    Schedules, RunnerSchedule,
    testing::Values(
        ScheduleCase{"OnTime", {Step(1, 10), Step(2, 20), Step(3, 30)}, {}, 0, {0, 1000, 3000}, 6000},
        // The next step takes back what the last one lost.
        ScheduleCase{"OneLateExpiry", {Step(1, 10), Step(2, 20), Step(3, 30)}, {300}, 0, {0, 1300, 3000}, 6000},
        ScheduleCase{"EveryExpiryLate", {Step(1, 10), Step(2, 20), Step(3, 30)}, {300, 40, 7}, 0,
                     {0, 1300, 3040}, 6007},
        // Later than the whole next step: that one's timer is set for no time at all.
        ScheduleCase{"LaterThanTheNextStep", {Step(1, 10), Step(2, 20), Step(3, 30)}, {2500}, 0,
                     {0, 3500, 3500}, 6000},
        // The operator's OK sets the anchor again.
        ScheduleCase{"PauseReanchors", {Step(1, 10, true), Step(2, 20), Step(3, 30)}, {250}, 5000,
                     {0, 6250, 8250}, 11250},
        ScheduleCase{"ZeroAndNegativeDurations", {Step(0, 10), Step(-4, 20), Step(2, 30)}, {}, 0, {0, 0, 0}, 2000},
        // The anchor is the moment the run starts, not the millisecond it falls in.
        ScheduleCase{"StartBetweenMilliseconds", {Step(1, 10), Step(2, 20)}, {3}, 0, {0, 1003}, 3000, 437},
        // Due moments past 2^31 ms, and a step longer than one timer interval.
        ScheduleCase{"BeyondThirtyOneBits",
                     {Step(LONGER_THAN_A_TIMER_S, 10), Step(1, 20)},
                     {},
                     0,
                     {0, 2'200'000'000},
                     2'200'001'000}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST(Runner, TicksKeepToTheStepsAnchor)
{
    RunnerRig rig;
    rig.steps = {Step(4, 50)};
    rig.runner.Start(RunMode::Once);
    rig.timers.sets.clear();

    ASSERT_TRUE(rig.timers.FireNext(200));  // the first tick, 200 ms late
    ASSERT_TRUE(rig.timers.FireNext());
    ASSERT_TRUE(rig.timers.FireNext(999));

    // Each tick is set for what is left to its second; the last second is the step's end.
    EXPECT_EQ(rig.timers.sets,
              (std::vector<std::pair<int, std::uint32_t>>{{TICK_TIMER, 800}, {TICK_TIMER, 1000}}));
    EXPECT_FALSE(rig.timers.IsSet(TICK_TIMER));
    ASSERT_TRUE(rig.timers.FireNext());
    EXPECT_EQ(rig.timers.NowMs(), 4000);
    EXPECT_EQ(rig.listener.progress, 4);
    EXPECT_FALSE(rig.runner.Running());
}

TEST(Runner, ADayOfAnEndlessOneSecondStepKeepsEveryDueMoment)
{
    RunnerRig rig(1);
    rig.steps = {Step(1, 40)};
    rig.runner.Start(RunMode::Forever);
    constexpr int STEPS = 24 * 60 * 60;
    for (int step = 1; step <= STEPS; ++step) {
        // Every expiry is late, by 0 to 12 ms.
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER, (step * 7) % 13));
        ASSERT_EQ(rig.runner.StepDueUs(), step * 1'000'000LL) << "step " << step;
    }
    EXPECT_EQ(rig.timers.NowMs(), STEPS * 1000LL + (STEPS * 7) % 13);
    EXPECT_EQ(rig.Commands(0).size(), static_cast<std::size_t>(STEPS + 1));
    EXPECT_TRUE(rig.runner.Running());
}

TEST(Runner, StopMidStepSwitchesTheDrivenPanelsOffAndEndsTheTimers)
{
    RunnerRig rig;
    rig.panels[0].m_deviceCount = 3;
    rig.steps = {Step(10, 40), Step(10, 60)};
    rig.runner.Start(RunMode::Forever);
    rig.timers.FireNext();

    rig.runner.Stop();

    EXPECT_EQ(rig.Commands(0), (CommandList{{CMD_OUTPUT_ON, PercentToLevel(40)}, {CMD_OUTPUT_OFF}}));
    EXPECT_EQ(rig.Commands(2), (CommandList{{CMD_OUTPUT_OFF}, {CMD_OUTPUT_OFF}}));
    EXPECT_TRUE(rig.Commands(3).empty());
    EXPECT_FALSE(rig.timers.AnySet());
    EXPECT_FALSE(rig.runner.Running());
    EXPECT_EQ(rig.listener.events.back(), (Event{Event::Ended, 1, 1'000'000}));
    // Nothing is left to continue, and stray expiries do nothing.
    rig.runner.Continue();
    rig.runner.OnTimer(STEP_TIMER);
    EXPECT_EQ(rig.Commands(0).size(), 2u);
}

TEST(Runner, APauseWaitsWithThePanelsOffUntilContinueOrStop)
{
    RunnerRig rig;
    rig.steps = {Step(1, 40, true), Step(1, 60)};
    rig.runner.Start(RunMode::Once);
    rig.timers.RunUntil(STEP_TIMER);

    EXPECT_TRUE(rig.runner.Paused());
    EXPECT_EQ(rig.runner.StepIndex(), 0);
    EXPECT_FALSE(rig.timers.AnySet());
    for (std::size_t panel = 0; panel < 4; ++panel)
        EXPECT_EQ(rig.Commands(panel).back(), Bytes{CMD_OUTPUT_OFF}) << panel;
    EXPECT_EQ(rig.listener.events.back(), (Event{Event::Pause, 0, 1'000'000}));

    rig.runner.Stop();
    EXPECT_FALSE(rig.runner.Running());
    EXPECT_EQ(rig.listener.events.back(), (Event{Event::Ended, 1, 1'000'000}));
    EXPECT_EQ(rig.listener.StartTimes().size(), 1u);
}

// Told where the running step went, the runner goes on with the row after
// it; -1 (the first row removed with the running step) goes on with row 0.
TEST(Runner, AMovedRunningStepIsFollowedByTheRowAfterIt)
{
    const struct {
        int movedTo;
        int next;
        std::int32_t nextPercent;
    } cases[] = {{2, 3, 40}, {0, 1, 20}, {-1, 0, 10}};
    for (const auto& c : cases) {
        RunnerRig rig(1);
        rig.steps = {Step(1, 10), Step(1, 20), Step(1, 30), Step(1, 40)};
        rig.runner.Start(RunMode::Once, 1);
        ASSERT_EQ(rig.listener.starts.back().index, 1);
        rig.runner.StepMoved(c.movedTo);
        EXPECT_EQ(rig.runner.StepIndex(), c.movedTo);
        ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
        EXPECT_EQ(rig.listener.starts.back().index, c.next) << c.movedTo;
        EXPECT_EQ(rig.listener.starts.back().percents[0], c.nextPercent) << c.movedTo;
    }
    RunnerRig idle(1);
    idle.runner.StepMoved(3);
    EXPECT_EQ(idle.runner.StepIndex(), 0);
}

TEST(Runner, StartingAgainBeginsAtTheFirstStepWithAFreshAnchor)
{
    RunnerRig rig;
    rig.steps = {Step(5, 10), Step(5, 20)};
    rig.runner.Start(RunMode::Once);
    rig.timers.RunUntil(STEP_TIMER, 100);
    rig.timers.FireNext();

    rig.runner.Start(RunMode::Forever);

    EXPECT_EQ(rig.runner.StepIndex(), 0);
    EXPECT_EQ(rig.runner.Mode(), RunMode::Forever);
    EXPECT_EQ(rig.runner.StepDueUs(), 6'000'000);
    EXPECT_EQ(rig.timers.sets.back(), std::make_pair(TICK_TIMER, 1000u));
    EXPECT_EQ(rig.timers.sets[rig.timers.sets.size() - 2], std::make_pair(STEP_TIMER, 5000u));
}

// An endless run over steps that take no time would repeat them at once, for
// good: it plays them once and ends, pauses included.
TEST(Runner, AnEndlessRunWhoseStepsTakeNoTimeEndsAfterOnePass)
{
    RunnerRig rig;
    rig.steps = {Step(0, 10, true), Step(-3, 20)};
    int pauses = 0;
    rig.listener.onPause = [&](int) {
        ++pauses;
        rig.runner.Continue();
    };

    rig.runner.Start(RunMode::Forever);
    for (int expiry = 0; expiry < 100 && rig.timers.FireNext(); ++expiry) {
    }

    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(rig.runner.Running());
    EXPECT_EQ(rig.listener.events.back().kind, Event::Ended);
    EXPECT_EQ(rig.listener.events.back().index, 0);
    EXPECT_EQ(rig.listener.StartTimes().size(), 2u);
}

// The light changes first; the bars follow.
TEST(Runner, AStepsEndIsReportedOnceTheNextCommandsAreOut)
{
    RunnerRig rig(1);
    rig.steps = {Step(1, 10), Step(1, 20, true), Step(1, 30)};
    rig.listener.onPause = [&](int) { rig.runner.Continue(); };
    CommandList lastSentAtEachEnd;
    rig.listener.onProgress = [&] { lastSentAtEachEnd.push_back(rig.Commands(0).back()); };

    rig.runner.Start(RunMode::Once);
    while (rig.timers.FireNext()) {
    }

    // The next step's intensity, then off for the pause, then off at the end.
    EXPECT_EQ(lastSentAtEachEnd, (CommandList{{CMD_OUTPUT_ON, PercentToLevel(20)}, {CMD_OUTPUT_OFF}, {CMD_OUTPUT_OFF}}));
    EXPECT_FALSE(rig.runner.Running());
}

TEST(Runner, StepStartReportsThePercentsSentToTheDrivenPanels)
{
    RunnerRig rig;
    rig.panels[0].m_deviceCount = 2;
    ProfileStep step = Step(7, 150);
    step.percentB = 30;
    step.percentC = 80;
    rig.steps = {step};

    rig.runner.Start(RunMode::Once);

    ASSERT_EQ(rig.listener.starts.size(), 1u);
    const StepStart& start = rig.listener.starts[0];
    EXPECT_EQ(start.index, 0);
    EXPECT_EQ(start.drivenPanels, 2);
    EXPECT_EQ(start.seconds, 7);
    EXPECT_EQ(start.percents, (std::array<std::int32_t, 4>{100, 30, 0, 0}));
    EXPECT_EQ(rig.Commands(1), (CommandList{{CMD_OUTPUT_ON, PercentToLevel(30)}}));
    EXPECT_TRUE(rig.Commands(2).empty());
}

}  // namespace
