// The profile runner of the main window: plays the step list on the panels,
// driven by the step and tick timers.

#include <algorithm>
#include <vector>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "CVerrinDlg.h"
#include "DirectControl.h"
#include "PanelCommands.h"
#include "ProfileRun.h"
#include "QtTimerHost.h"
#include "StepListModel.h"

namespace {

constexpr const char* RUN_ONCE_CAPTION = "Run Once";
constexpr const char* RUN_FOREVER_CAPTION = "Run Forever";
constexpr const char* STOP_CAPTION = "Stop";
constexpr const char* MSG_PRESS_OK = "Press OK to continue.";
constexpr const char* CAPTION_AWAITING = "Awaiting User Interaction";

// A bar from 0 to maximum, at 0. Qt draws a bar whose range is 0 to 0 as a
// busy indicator, so an empty range is drawn as an empty bar of one step.
void ResetBar(QProgressBar* bar, int maximum)
{
    bar->setRange(0, std::max(maximum, 1));
    bar->setValue(0);
}

// One step of a bar; a bar already at its maximum stays there.
void StepIt(QProgressBar* bar)
{
    bar->setValue(bar->value() + 1);
}

}  // namespace

void CVerrinDlg::UseTimerHost(ITimerHost& timers)
{
    m_timers = &timers;
    m_timers->SetHandler([this](int id) { OnTimer(id); });
}

ITimerHost& CVerrinDlg::Timers()
{
    if (!m_timers) {
        m_ownTimers = std::make_unique<QtTimerHost>();
        UseTimerHost(*m_ownTimers);
    }
    return *m_timers;
}

void CVerrinDlg::OnBnClickedRunOnce(bool ticked)
{
    if (ticked)
        StartRun(m_runOnce, false);
    else
        StopRun(m_runOnce, RUN_ONCE_CAPTION);
}

void CVerrinDlg::OnBnClickedRunForever(bool ticked)
{
    if (ticked)
        StartRun(m_runForeverButton, true);
    else
        StopRun(m_runForeverButton, RUN_FOREVER_CAPTION);
}

void CVerrinDlg::StartRun(QPushButton* button, bool endless)
{
    ResetBar(m_profileProgress, BarMaximum(TotalSeconds(m_stepListModel->Steps())));
    button->setText(STOP_CAPTION);
    m_stepIndex = 0;
    m_runForever = endless;
    RunStep();
}

// Sets every driven panel to the step's intensity, then times the step. Each
// step is looked up when it begins, so edits take effect from the next step.
void CVerrinDlg::RunStep()
{
    if (m_stepIndex >= m_stepListModel->Count()) {
        // An endless run over an empty list has nothing to repeat: it ends.
        if (!m_runForever || m_stepListModel->Count() == 0)
            return EndOfProfile();
        m_stepIndex = 0;
    }
    const ProfileStep step = m_stepListModel->Step(m_stepIndex);
    ResetBar(m_stepProgress, BarMaximum(StepSeconds(step)));

    const int driven = DrivenPanels(m_panels[0].m_deviceCount);
    std::vector<std::int32_t> percents;
    for (int panel = 0; panel < driven; ++panel) {
        const std::int32_t percent = StepPercent(step, panel);
        DrivePanel(m_panels[panel], percent);
        percents.push_back(percent);
        if (panel == m_selectedReror)
            ShowStepPercent(percent);
    }
    m_pauseAfterStep = PausesAfter(step);
    Timers().SetTimer(STEP_TIMER, StepTimerMs(step));
    Timers().SetTimer(TICK_TIMER, TICK_MS);
    if (m_runListener)
        m_runListener->StepStarted(m_stepIndex, percents);
}

void CVerrinDlg::ShowStepPercent(std::int32_t percent)
{
    SetSlider(SliderPositionForPercent(percent));
    SetBoxValue(m_directBox, percent);
    SetLedIndicators(percent != 0);
}

void CVerrinDlg::OnTimer(int id)
{
    if (id == TICK_TIMER) {
        StepIt(m_stepProgress);
        StepIt(m_profileProgress);
    } else if (id == STEP_TIMER) {
        EndOfStep();
    }
}

// The step's time is up: after a pause step the panels go dark and the run
// waits for the operator, then the next step begins.
void CVerrinDlg::EndOfStep()
{
    KillRunTimers();
    StepIt(m_stepProgress);
    StepIt(m_profileProgress);
    if (m_pauseAfterStep) {
        SetBoxValue(m_directBox, 0);
        SwitchPanelsOff();
        SetLedIndicators(false);
        m_link.prompts.ShowMessage({MSG_PRESS_OK, CAPTION_AWAITING, MessageIcon::Information, Owner()});
    }
    ++m_stepIndex;
    RunStep();
}

// The bars keep their positions and the slider the last step's position.
void CVerrinDlg::EndOfProfile()
{
    KillRunTimers();
    SwitchPanelsOff();
    SetLedIndicators(false);
    SetEditText(m_directBox, QString());
    m_runOnce->setChecked(false);
    if (m_runForever)
        m_runForeverButton->setChecked(false);
    m_runOnce->setText(RUN_ONCE_CAPTION);
    m_runForeverButton->setText(RUN_FOREVER_CAPTION);
    if (m_runListener)
        m_runListener->RunEnded(false);
}

void CVerrinDlg::StopRun(QPushButton* button, const char* caption)
{
    KillRunTimers();
    SwitchPanelsOff();
    SetLedIndicators(false);
    SetEditText(m_directBox, QString());
    m_stepProgress->setValue(0);
    m_profileProgress->setValue(0);
    button->setText(caption);
    if (m_runListener)
        m_runListener->RunEnded(true);
}

void CVerrinDlg::SwitchPanelsOff()
{
    const int driven = DrivenPanels(m_panels[0].m_deviceCount);
    for (int panel = 0; panel < driven; ++panel)
        SendOutputOff(m_panels[panel]);
}

void CVerrinDlg::KillRunTimers()
{
    Timers().KillTimer(STEP_TIMER);
    Timers().KillTimer(TICK_TIMER);
}

void CVerrinDlg::StartProfileRun(bool endless)
{
    QPushButton* button = endless ? m_runForeverButton : m_runOnce;
    button->setChecked(true);
    StartRun(button, endless);
}

void CVerrinDlg::StopProfileRun()
{
    if (!ProfileRunning())
        return;
    if (m_runOnce->isChecked()) {
        m_runOnce->setChecked(false);
        StopRun(m_runOnce, RUN_ONCE_CAPTION);
    }
    if (m_runForeverButton->isChecked()) {
        m_runForeverButton->setChecked(false);
        StopRun(m_runForeverButton, RUN_FOREVER_CAPTION);
    }
}

bool CVerrinDlg::ProfileRunning() const
{
    return m_runOnce->text() == STOP_CAPTION || m_runForeverButton->text() == STOP_CAPTION;
}

int CVerrinDlg::RunningStep() const
{
    return m_stepIndex;
}
