/*
 * Passes the runner's events to the next listener and records them as rows in a journal per run,
 * which Begin creates and Close finishes as stopped or ended. Each row carries a JournalMoment
 * that Moment builds from the host clock, the known step and each driven panel's link status.
 * m_links holds each panel's last link state, so only real changes become rows, and m_lostAtUs
 * holds when a panel left Live. After each write, NoteProblem calls m_onChange only when the
 * journal's failure reason changes.
 */
#include "RunRecorder.h"

#include <utility>

#include "ProfileRun.h"

namespace {

const char* HowLost(LinkState state)
{
    return state == LinkState::Gone ? "gone: the controller vanished or its port failed"
                                    : "not answering: the last command was not acknowledged";
}

}  // namespace

RunRecorder::RunRecorder(IRunListener& next, ITimerHost& clock, std::span<CReror, 4> panels, std::string folder)
    : m_next(next), m_clock(clock), m_panels(panels), m_folder(std::move(folder))
{
}

// A run that outlives its recorder (the program ending mid-run) is closed
// as stopped.
RunRecorder::~RunRecorder()
{
    if (m_journal)
        Close(true);
}

void RunRecorder::Begin(const std::string& profilePath, std::span<const ProfileStep> steps, RunMode mode)
{
    // The old run is closed with the cause still set for it, before the cause is reset to the
    // operator below.
    if (m_journal)
        Close(true);
    m_stopCause = StopCause::Operator;
    m_stepKnown = false;
    m_paused = false;
    std::string error;
    m_journal = RunJournal::Create(m_folder, std::chrono::system_clock::now(), error);
    // With no journal, later events are still passed on but not recorded, and Path keeps the
    // previous run's journal.
    if (!m_journal) {
        m_problem = error;
        if (m_onChange)
            m_onChange();
        return;
    }
    m_path = m_journal->Path();
    m_problem.clear();
    JournalStart start;
    start.profilePath = profilePath;
    start.steps = steps;
    start.runForever = mode == RunMode::Forever;
    const int offered = DrivenPanels(m_panels[0].m_deviceCount);
    for (int panel = 0; panel < offered; ++panel) {
        const CReror& record = m_panels[static_cast<std::size_t>(panel)];
        start.panels.push_back({record.m_model, record.m_serial, record.State() != LinkState::Simulated});
    }
    // Seeds all four panels' last states, so the first PanelLinkChanged compares against the state
    // at start.
    for (std::size_t panel = 0; panel < m_links.size(); ++panel)
        m_links[panel] = m_panels[panel].State();
    m_journal->Start(Moment(false), start);
    NoteProblem();
    if (m_onChange)
        m_onChange();
}

void RunRecorder::PanelLinkChanged(int panel)
{
    const auto index = static_cast<std::size_t>(panel);
    const LinkState now = m_panels[index].State();
    const LinkState before = std::exchange(m_links[index], now);
    if (!m_journal || now == before || now == LinkState::Simulated)
        return;
    const std::int64_t nowUs = m_clock.NowUs();
    if (now == LinkState::Live) {
        m_journal->PanelBack(Moment(!m_paused), panel, nowUs - m_lostAtUs[index],
                             before == LinkState::Gone ? "set up again" : "answering again");
    } else {
        // Only a drop from Live stamps the time, so going from not answering to gone keeps the
        // first loss: lost at 2,000,000 µs and back at 5,000,000 µs gives 3,000,000 µs.
        if (before == LinkState::Live)
            m_lostAtUs[index] = nowUs;
        m_journal->PanelLost(Moment(!m_paused), panel, HowLost(now));
    }
    NoteProblem();
}

void RunRecorder::OtherControllerSeen(int panel, const std::string& serial)
{
    if (!m_journal)
        return;
    m_journal->OtherController(Moment(!m_paused), panel, serial);
    NoteProblem();
}

void RunRecorder::StepStarted(const StepStart& step)
{
    m_next.StepStarted(step);
    if (!m_journal)
        return;
    m_step = step;
    m_stepKnown = true;
    // The first step after a pause writes the continue row before the step row.
    if (std::exchange(m_paused, false))
        m_journal->Continue(Moment(false));
    m_journal->Step(Moment(true));
    NoteProblem();
}

void RunRecorder::ProgressStep()
{
    m_next.ProgressStep();
}

void RunRecorder::PauseNeeded(int index)
{
    if (m_journal) {
        m_paused = true;
        m_journal->Pause(Moment(false));
        NoteProblem();
    }
    m_next.PauseNeeded(index);
}

void RunRecorder::RunEnded(bool stopped)
{
    m_next.RunEnded(stopped);
    if (m_journal)
        Close(stopped);
}

// The run as it stands: the step and, for a lit moment, its percents; every
// driven panel's last status.
JournalMoment RunRecorder::Moment(bool lit) const
{
    JournalMoment at;
    at.monotonicUs = m_clock.NowUs();
    at.drivenPanels = DrivenPanels(m_panels[0].m_deviceCount);
    if (m_stepKnown) {
        at.step = m_step.index;
        if (lit)
            at.percents = m_step.percents;
    }
    for (int panel = 0; panel < at.drivenPanels; ++panel) {
        const CReror& record = m_panels[static_cast<std::size_t>(panel)];
        const LinkState state = record.State();
        at.statuses[static_cast<std::size_t>(panel)] =
            state == LinkState::Live || state == LinkState::Simulated ? LINK_OK : record.LastFailure();
    }
    return at;
}

void RunRecorder::Close(bool stopped)
{
    // Callers check m_journal first; resetting it afterwards makes later events write nothing.
    if (stopped)
        m_journal->Stop(Moment(false), m_stopCause);
    else
        m_journal->End(Moment(false));
    NoteProblem();
    m_journal.reset();
}

void RunRecorder::NoteProblem()
{
    // A journal failing on every row calls m_onChange only once per reason.
    if (!m_journal->Failed() || m_problem == m_journal->ShownFailureReason())
        return;
    m_problem = m_journal->ShownFailureReason();
    if (m_onChange)
        m_onChange();
}
