#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "CReror.h"
#include "ProfileStep.h"
#include "TimerHost.h"

enum class RunMode { Once, Forever };

// A step as it began: the commands for it have been sent.
struct StepStart {
    int index = 0;
    std::array<std::int32_t, 4> percents{};  // what each panel A..D was given, 0..100
    int drivenPanels = 1;                    // panels A.. that were driven; the others were left alone
    std::int64_t seconds = 0;                // the step's length
};

// What a runner tells whoever shows or reports the run. Calls arrive on the
// thread that runs the timers, from inside Start, Stop, Continue and the timers.
class IRunListener {
public:
    virtual ~IRunListener() = default;
    virtual void StepStarted(const StepStart& step) = 0;
    // A second of the step has passed, or the step's time is up: both
    // progress figures move on by one.
    virtual void ProgressStep() = 0;
    // The step at `index` asked to wait for the operator: its time is up and
    // the panels are off. The run stays paused until Continue or Stop, which
    // may be called from inside this call.
    virtual void PauseNeeded(int index) = 0;
    // The run is over, with the panels off: by Stop, or at the end of the
    // profile (a single run, or an endless one with nothing to repeat).
    virtual void RunEnded(bool stopped) = 0;
};

// Plays a profile on the panels: each step sets every driven panel to the
// step's percent, lasts the step's duration and may pause for the operator;
// at the end of the list a single run ends and an endless one starts again.
//
// Commands are posted (CReror::Post): each panel's go out at the due
// moment, in order, whatever another panel does, and the thread that runs
// the timers is never held waiting for an answer.
//
// Time is absolute: step k is due at the run's anchor plus the lengths of the
// steps before it, and each timer is set for that due moment, so a late step
// is taken back by the next. The anchor is the moment the run starts, to the
// microsecond, and again the moment a paused run continues. The tick timer
// (once a second into each step) keeps to the same anchor. A step's commands
// go out before the listener hears of the step before's end.
//
// Steps are looked up by index each time one begins, so edits to the list
// take effect from the next step; whoever moves the running step's row says
// so (StepMoved). The timer host's handler belongs to the
// runner for its lifetime.
class ProfileRunner {
public:
    using StepSource = std::function<std::span<const ProfileStep>()>;

    ProfileRunner(std::span<CReror, 4> panels, ITimerHost& timers, StepSource steps, IRunListener& listener);
    ~ProfileRunner();
    ProfileRunner(const ProfileRunner&) = delete;
    ProfileRunner& operator=(const ProfileRunner&) = delete;

    // Starts from the first step (or `first`); a run already going starts again in this mode.
    void Start(RunMode mode, int first = 0);
    // The running step is now at `index` of the list, whose next row runs
    // next; -1 when the rows before it went with it. Ignored when idle.
    void StepMoved(int index);
    // Ends the run, or a pause: timers killed, every driven panel switched
    // off, then RunEnded(true). When idle it still switches the panels off.
    void Stop();
    // After a pause: the next step begins now. Ignored unless paused.
    void Continue();
    // A timer of the host fired; identifiers other than the runner's are ignored.
    void OnTimer(int id);
    // Gives a driven panel whose controller was set up again what the run
    // holds for it now: the running step's percent, or off while paused.
    // Nothing when idle or for a panel the run does not drive.
    void DriveAgain(int panel);

    bool Running() const { return m_state != State::Idle; }
    bool Paused() const { return m_state == State::Paused; }
    RunMode Mode() const { return m_mode; }
    // The step running or paused after; 0 when idle, -1 while the running
    // step was the first and is removed.
    int StepIndex() const { return m_stepIndex; }
    // When the running step was due on the timer host's clock.
    std::int64_t StepDueUs() const { return m_stepDueUs; }

private:
    enum class State { Idle, Running, Paused };

    void RunStep(bool afterAStep);
    void EndOfStep();
    void EndOfProfile(bool afterAStep);
    void SwitchPanelsOff();
    void KillTimers();
    void ArmStepTimer();
    void ArmTickTimer();
    int Driven() const;

    std::span<CReror, 4> m_panels;
    ITimerHost& m_timers;
    StepSource m_steps;
    IRunListener& m_listener;

    State m_state = State::Idle;
    RunMode m_mode = RunMode::Once;
    int m_stepIndex = 0;
    bool m_pauseAfterStep = false;
    std::int64_t m_stepDueUs = 0;  // anchor + the lengths of the steps before this one
    std::int64_t m_stepEndUs = 0;  // the running step's due moment plus its length
    std::int64_t m_tickDueUs = 0;
};
