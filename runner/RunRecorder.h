#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "CReror.h"
#include "ProfileRunner.h"
#include "RunJournal.h"
#include "TimerHost.h"

// Keeps the journal of each run: sits between a runner and whoever shows the
// run, writes a row for each thing that happens and passes the news on.
//
// Rows are written after the news has been passed on, so the window and the
// bus hear of a step first; a row costs one write and a journal that cannot
// be written never holds the run up (it says so through Problem()).
class RunRecorder final : public IRunListener {
public:
    RunRecorder(IRunListener& next, ITimerHost& clock, std::span<CReror, 4> panels, std::string folder);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // A run is about to start: its journal is created, with the start row.
    // A run still going is closed first, as stopped by whoever starts the new one.
    void Begin(const std::string& profilePath, std::span<const ProfileStep> steps, RunMode mode);
    // Who the next stop of the run is by; the operator unless told otherwise.
    void StopIsBy(StopCause cause) { m_stopCause = cause; }
    // A panel's link changed (CReror::OnLinkChange): lost or back, during a run.
    void PanelLinkChanged(int panel);
    // A controller that is not panel `panel`'s own was found while it was gone.
    void OtherControllerSeen(int panel, const std::string& serial);

    // The journal of the run going, or of the last one; empty before the first.
    const std::string& Path() const { return m_path; }
    // Why the journal could not be created or written; empty while all is well.
    const std::string& Problem() const { return m_problem; }
    // Hears a new Path or Problem.
    void OnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    void StepStarted(const StepStart& step) override;
    void ProgressStep() override;
    void PauseNeeded(int index) override;
    void RunEnded(bool stopped) override;

private:
    JournalMoment Moment(bool lit) const;
    void Close(bool stopped);
    void NoteProblem();

    IRunListener& m_next;
    ITimerHost& m_clock;
    std::span<CReror, 4> m_panels;
    std::string m_folder;
    std::unique_ptr<RunJournal> m_journal;
    std::string m_path;
    std::string m_problem;
    std::function<void()> m_onChange;
    StopCause m_stopCause = StopCause::Operator;
    StepStart m_step;       // the step running, or last run
    bool m_stepKnown = false;
    bool m_paused = false;
    std::array<LinkState, 4> m_links{};
    std::array<std::int64_t, 4> m_lostAtUs{};
};
