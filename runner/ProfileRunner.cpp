#include "ProfileRunner.h"

#include <algorithm>
#include <utility>

#include "PanelCommands.h"
#include "ProfileRun.h"

ProfileRunner::ProfileRunner(std::span<CReror, 4> panels, ITimerHost& timers, StepSource steps,
                             IRunListener& listener)
    : m_panels(panels), m_timers(timers), m_steps(std::move(steps)), m_listener(listener)
{
    m_timers.SetHandler([this](int id) { OnTimer(id); });
}

// The timers end with the runner; nothing is sent to the panels.
ProfileRunner::~ProfileRunner()
{
    KillTimers();
    m_timers.SetHandler(nullptr);
}

void ProfileRunner::Start(RunMode mode, int first)
{
    KillTimers();
    m_mode = mode;
    m_stepIndex = std::max(first, 0);
    m_state = State::Running;
    m_stepDueUs = m_timers.NowUs();
    RunStep(false);
}

void ProfileRunner::Stop()
{
    KillTimers();
    m_state = State::Idle;
    m_stepIndex = 0;
    SwitchPanelsOff();
    m_listener.RunEnded(true);
}

void ProfileRunner::StepMoved(int index)
{
    if (m_state != State::Idle)
        m_stepIndex = index;
}

void ProfileRunner::Continue()
{
    if (m_state != State::Paused)
        return;
    m_state = State::Running;
    ++m_stepIndex;
    m_stepDueUs = m_timers.NowUs();
    RunStep(false);
}

void ProfileRunner::OnTimer(int id)
{
    if (m_state != State::Running)
        return;
    if (id == TICK_TIMER) {
        // The second that ends with the step is counted by the step's end.
        if (m_tickDueUs >= m_stepEndUs)
            return;
        m_tickDueUs += TICK_US;
        if (m_tickDueUs < m_stepEndUs)
            ArmTickTimer();
        m_listener.ProgressStep();
    } else if (id == STEP_TIMER) {
        EndOfStep();
    }
}

// Sets every driven panel to the step's intensity and times the step from its
// due moment. The listener hears of it once the commands are out: first of
// the end of the step before, if there was one, then of this step.
void ProfileRunner::RunStep(bool afterAStep)
{
    std::span<const ProfileStep> steps = m_steps();
    if (m_stepIndex >= static_cast<int>(steps.size())) {
        // An endless run over steps that take no time at all would repeat
        // them without pause for good: like an empty list, it ends.
        if (m_mode == RunMode::Once || TotalSeconds(steps) == 0)
            return EndOfProfile(afterAStep);
        m_stepIndex = 0;
    }
    const ProfileStep step = steps[static_cast<std::size_t>(m_stepIndex)];

    StepStart start;
    start.index = m_stepIndex;
    start.drivenPanels = Driven();
    start.seconds = StepSeconds(step);
    for (int panel = 0; panel < start.drivenPanels; ++panel) {
        start.percents[static_cast<std::size_t>(panel)] = StepPercent(step, panel);
        DrivePanel(m_panels[static_cast<std::size_t>(panel)], start.percents[static_cast<std::size_t>(panel)]);
    }
    m_pauseAfterStep = PausesAfter(step);
    m_stepEndUs = m_stepDueUs + StepUs(step);
    m_tickDueUs = m_stepDueUs + TICK_US;
    ArmStepTimer();
    ArmTickTimer();
    if (afterAStep) {
        m_listener.ProgressStep();
        if (m_state != State::Running)
            return;
    }
    m_listener.StepStarted(start);
}

void ProfileRunner::DriveAgain(int panel)
{
    if (m_state == State::Idle || panel < 0 || panel >= Driven())
        return;
    CReror& record = m_panels[static_cast<std::size_t>(panel)];
    std::span<const ProfileStep> steps = m_steps();
    if (m_state == State::Paused || m_stepIndex < 0 || m_stepIndex >= static_cast<int>(steps.size()))
        return PostOutputOff(record);
    DrivePanel(record, StepPercent(steps[static_cast<std::size_t>(m_stepIndex)], panel));
}

// The step's time is up: after a pause step the panels go dark and the run
// waits for the operator, otherwise the next step is due now.
void ProfileRunner::EndOfStep()
{
    KillTimers();
    if (m_pauseAfterStep) {
        m_state = State::Paused;
        SwitchPanelsOff();
        m_listener.ProgressStep();
        if (m_state == State::Paused)
            m_listener.PauseNeeded(m_stepIndex);
        return;
    }
    ++m_stepIndex;
    m_stepDueUs = m_stepEndUs;
    RunStep(true);
}

void ProfileRunner::EndOfProfile(bool afterAStep)
{
    KillTimers();
    m_state = State::Idle;
    m_stepIndex = 0;
    SwitchPanelsOff();
    if (afterAStep)
        m_listener.ProgressStep();
    m_listener.RunEnded(false);
}

void ProfileRunner::SwitchPanelsOff()
{
    const int driven = Driven();
    for (int panel = 0; panel < driven; ++panel)
        PostOutputOff(m_panels[static_cast<std::size_t>(panel)]);
}

void ProfileRunner::KillTimers()
{
    m_timers.KillTimer(STEP_TIMER);
    m_timers.KillTimer(TICK_TIMER);
}

void ProfileRunner::ArmStepTimer()
{
    m_timers.SetTimerAt(STEP_TIMER, m_stepEndUs);
}

void ProfileRunner::ArmTickTimer()
{
    m_timers.SetTimerAt(TICK_TIMER, m_tickDueUs);
}

int ProfileRunner::Driven() const
{
    return DrivenPanels(m_panels[0].m_deviceCount);
}
