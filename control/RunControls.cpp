// The profile runner's controls in the main window: the Run Once and Run
// Forever buttons, the two progress bars and the pause box. The runner itself
// plays the profile; the window shows what it reports.

#include <algorithm>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "CVerrinDlg.h"
#include "DirectControl.h"
#include "PauseBoxText.h"
#include "ProfileRun.h"
#include "QtTimerHost.h"
#include "StepListModel.h"
#include "Translated.h"

namespace {

constexpr const char* STOP_CAPTION = QT_TRANSLATE_NOOP("Verrin", "&Stop");
constexpr const char* CAPTION_AWAITING = QT_TRANSLATE_NOOP("Verrin", "Awaiting User Interaction");
constexpr const char* STOP_RUN_BUTTON = QT_TRANSLATE_NOOP("Verrin", "Stop Run");
//: The profile's length, then the time left in the pass: "40 steps, 01:23:45, 00:12:34 left".
constexpr const char* LENGTH_AND_TIME_LEFT = QT_TRANSLATE_NOOP("Verrin", "%1, %2 left");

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
    m_runner.reset();
    m_recorder.reset();
    m_timers = &timers;
}

ProfileRunner& CVerrinDlg::Runner()
{
    if (!m_runner) {
        if (!m_timers) {
            m_ownTimers = std::make_unique<QtTimerHost>();
            m_timers = m_ownTimers.get();
        }
        m_runner = std::make_unique<ProfileRunner>(
            m_panels, *m_timers, [this] { return m_document.Steps(); }, Recorder());
    }
    return *m_runner;
}

void CVerrinDlg::OnBnClickedRunOnce(bool ticked)
{
    if (ticked)
        StartRun(m_runOnce, RunMode::Once);
    else
        StopRun(m_runOnce);
}

void CVerrinDlg::OnBnClickedRunForever(bool ticked)
{
    if (ticked)
        StartRun(m_runForeverButton, RunMode::Forever);
    else
        StopRun(m_runForeverButton);
}

void CVerrinDlg::OnTimer(int id)
{
    Runner().OnTimer(id);
}

void CVerrinDlg::StartRun(QPushButton* button, RunMode mode, int first)
{
    ResetBar(m_profileProgress, BarMaximum(TotalSeconds(m_document.Steps())));
    button->setText(Translated(STOP_CAPTION));
    m_runButton = button;
    ProfileRunner& runner = Runner();
    Recorder().Begin(HasUnsavedSteps() ? std::string() : m_document.Path(), m_document.Steps(), mode);
    runner.Start(mode, first);
}

// Clearing either button stops the run; only its own caption comes back.
void CVerrinDlg::StopRun(QPushButton* button)
{
    m_runButton = button;
    Runner().Stop();
}

void CVerrinDlg::StepStarted(const StepStart& step)
{
    ResetBar(m_stepProgress, BarMaximum(step.seconds));
    if (m_selectedReror < step.drivenPanels)
        ShowStepPercent(step.percents[static_cast<std::size_t>(m_selectedReror)]);
    m_stepListModel->SetRunningRow(step.index);
    ShowProfileLength();
    if (m_runListener)
        m_runListener->StepStarted(step.index, std::vector<std::int32_t>(step.percents.begin(),
                                                                          step.percents.begin() + step.drivenPanels));
}

// An endless run counts down one pass at a time.
void CVerrinDlg::ShowProfileLength()
{
    std::string text = ProfileLengthText(m_document.Steps());
    if (ProfileRunning())
        text = Filled(Tr(LENGTH_AND_TIME_LEFT),
                      {text, PaddedClockText(SecondsLeft(m_document.Steps(), m_document.RunPosition(),
                                                         m_document.RunningRow() < 0, m_runner->Paused(),
                                                         m_timers->NowUs() - m_runner->StepDueUs()))});
    m_profileLength->setText(QString::fromStdString(text));
}

void CVerrinDlg::ShowStepPercent(std::int32_t percent)
{
    SetSlider(SliderPositionForPercent(percent));
    SetBoxValue(m_directBox, percent);
    SetLedIndicators(percent != 0);
}

void CVerrinDlg::ProgressStep()
{
    StepIt(m_stepProgress);
    StepIt(m_profileProgress);
    ShowProfileLength();
}

// The panels are dark while the box waits; Stop Run, Escape and the close box
// stop the run as the Stop button does.
void CVerrinDlg::PauseNeeded(int index)
{
    ShowPanelsOff(QString::number(0));
    const std::string text = PauseBoxText(
        {index, m_document.Count(), m_runner->Mode(), TotalSeconds(m_document.Steps())});
    const BoxAnswer answer = m_link.prompts.ShowMessageOr(
        {text, CAPTION_AWAITING, MessageIcon::Information, Owner()}, STOP_RUN_BUTTON);
    if (!m_runner || !m_runner->Paused())
        return;
    if (answer == BoxAnswer::Ok) {
        m_runner->Continue();
        return;
    }
    m_runButton->setChecked(false);
    StopRun(m_runButton);
}

// The runner has switched the panels off: the display says so, without sending
// anything. A stopped run resets both bars and restores the clicked button's
// caption; at the end of the profile the bars keep their positions and both
// captions come back.
void CVerrinDlg::RunEnded(bool stopped)
{
    ShowPanelsOff(QString());
    m_stepListModel->SetRunningRow(-1);
    ShowProfileLength();
    if (stopped) {
        m_stepProgress->setValue(0);
        m_profileProgress->setValue(0);
        if (m_runButton)
            m_runButton->setText(m_runButton == m_runOnce ? m_runOnceCaption : m_runForeverCaption);
    } else {
        m_runOnce->setChecked(false);
        if (m_runner->Mode() == RunMode::Forever)
            m_runForeverButton->setChecked(false);
        m_runOnce->setText(m_runOnceCaption);
        m_runForeverButton->setText(m_runForeverCaption);
    }
    m_runButton = nullptr;
    if (m_runListener)
        m_runListener->RunEnded(stopped);
}

// "Run From Here": a single run that starts at the row, as Run Once starts at the first.
void CVerrinDlg::RunFromRow(int row)
{
    m_runOnce->setChecked(true);
    StartRun(m_runOnce, RunMode::Once, row);
    MatchRunButtonsToRun();
}

void CVerrinDlg::StartProfileRun(bool endless)
{
    // A script's run over a running one ends that one, and the journal says who did.
    if (ProfileRunning())
        Recorder().StopIsBy(StopCause::Script);
    QPushButton* button = endless ? m_runForeverButton : m_runOnce;
    button->setChecked(true);
    StartRun(button, endless ? RunMode::Forever : RunMode::Once);
    MatchRunButtonsToRun();
}

// A script's Stop clears whichever run buttons are ticked, as if the operator
// had cleared each, so both read as they do when idle.
void CVerrinDlg::StopProfileRun(StopCause cause)
{
    if (!ProfileRunning())
        return;
    Recorder().StopIsBy(cause);
    StopRun(m_runButton ? m_runButton : m_runOnce);
    MatchRunButtonsToRun();
}

// A script starts and stops runs over whatever the buttons showed; afterwards
// exactly the button of the running mode is down and reads Stop, so that the
// operator stops the run with one click on it.
void CVerrinDlg::MatchRunButtonsToRun()
{
    const bool running = ProfileRunning();
    for (QPushButton* button : {m_runOnce, m_runForeverButton}) {
        const bool endless = button == m_runForeverButton;
        const bool down = running && endless == (m_runner->Mode() == RunMode::Forever);
        button->setChecked(down);
        button->setText(down ? Translated(STOP_CAPTION) : endless ? m_runForeverCaption : m_runOnceCaption);
    }
}

bool CVerrinDlg::ProfileRunning() const
{
    return m_runner && m_runner->Running();
}

int CVerrinDlg::RunningStep() const
{
    return m_runner ? m_runner->StepIndex() : 0;
}

void CVerrinDlg::ShowPanelsOff(const QString& directText)
{
    SetSlider(SLIDER_BOTTOM);
    SetEditText(m_directBox, directText);
    SetLedIndicators(false);
}
