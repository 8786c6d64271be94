#pragma once

#include <array>
#include <memory>

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QPointer>

#include "CReror.h"
#include "DialogBuilder.h"
#include "FileStatus.h"
#include "LightControl.h"
#include "PanelReturns.h"
#include "ProfileDocument.h"
#include "ProfileFile.h"
#include "ProfileRunner.h"
#include "ProfileStep.h"
#include "RunRecorder.h"
#include "TimerHost.h"

class DefaultButtons;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTreeView;
class ProfileChartWindow;
class StepListEditor;
class StepSelectionMark;
class StepListModel;

// The main window: panel selection, direct controls, the profile area, the
// About entry and the logo. It owns the four panel records, and shows the
// profile runner's progress.
class CVerrinDlg : public QDialog, private IRunListener {
    Q_OBJECT
public:
    explicit CVerrinDlg(const RerorLink& link);
    ~CVerrinDlg() override;

    // Initialises the window, then runs it until it closes. A profile named on
    // the command line is opened as Open opens it, once the window is up.
    int DoModal(const std::string& profilePath = {});
    bool OnInitDialog();

    void ShowReror(int index);
    void SetLedIndicators(bool on);

    // Panel selection.
    void OnRerorSelected(int index);

    // Direct controls.
    void OnBnClickedSet();
    void OnBnClicked100();
    void OnBnClicked0();
    void OnBnClickedTrigger(bool ticked);
    void OnBnClickedArmTrigger();
    void OnBnClickedPowerOn(bool ticked);
    void OnBnClickedPowerOnSet();
    void OnVScroll();

    // The direct controls' work on any panel (0..3), shared by the controls
    // and by remote requests. The window shows the outcome as the controls
    // would when the panel is the selected one. Each returns the link status.
    std::int32_t SetPanelIntensity(int panel, std::int32_t percent);
    std::int32_t SwitchPanelOff(int panel);
    std::int32_t ArmPanelTrigger(int panel, std::int32_t percent);
    std::int32_t LeavePanelTrigger(int panel);
    std::int32_t SetPanelPowerOn(int panel, std::int32_t percent);
    std::int32_t ClearPanelPowerOn(int panel);

    // A box or dialog of this window's (the pause box too) waits for the operator.
    bool WaitsForOperator() const;

    // Commands of the window menu (the context menu stands in for the system menu).
    void OnSysCommand(unsigned id);

    CReror& Reror(int index) { return m_panels[index]; }
    int SelectedReror() const { return m_selectedReror; }

    // Profile editor, runner and files. The runner's timers run on Qt's event
    // loop unless another host is given while no profile runs.
    void UseTimerHost(ITimerHost& timers);
    void OnBnClickedAdd();
    void OnBnClickedRemoveStep();
    void OnBnClickedClearAll();
    void OnStepSelectionChanged(bool selected);
    void OnBnClickedRunOnce(bool ticked);
    void OnBnClickedRunForever(bool ticked);
    void OnTimer(int id);
    void OpenProfile();
    void OpenProfileFile(const std::string& path);
    void SaveProfile();
    // Open without the dialog: the file's steps replace the list unless the
    // status says otherwise, in which case the list stays as it was.
    FileResult LoadProfile(const std::string& path);
    // The same with the file already read.
    FileResult LoadProfile(const std::string& path, ProfileLoad load);
    // The run buttons' work, for remote requests: a run starts from the first
    // step as if its button had been ticked (a run going already starts
    // again), and Stop ends a run as clearing its button does.
    void StartProfileRun(bool endless);
    void StopProfileRun(StopCause cause = StopCause::Script);
    bool ProfileRunning() const;
    int RunningStep() const;
    // Hears each step start and the end of each run; nullptr for none.
    void SetRunListener(ILightListener* listener) { m_runListener = listener; }
    // Whether the steps differ from those last saved or opened.
    bool HasUnsavedSteps() const;
    bool StepSelected() const;
    // "Profile Chart" (Ctrl+G): the chart of the step list beside the window.
    // Run journals (RunJournalHook.cpp): the folder they go to (the default
    // unless set before the first run), the current or last run's file, and
    // why the journal could not be written (empty while all is well).
    void SetJournalFolder(std::string folder) { m_journalFolder = std::move(folder); }
    const std::string& JournalFolder() const { return m_journalFolder; }
    std::string JournalPath() const;
    std::string JournalProblem() const;
    void ShowRunJournals();

    // A panel's link changed (PanelLinkMarks.cpp): its mark, the badge, the
    // journal and the bus follow.
    void OnPanelLinkChanged(int index);

    void ShowProfileChart();
    ProfileChartWindow* ProfileChart() const;
    int SelectionMark() const;
    // Gone panels' controllers are looked for again from the start on; the
    // hooks say when one came back or another controller was seen instead.
    PanelReturnHooks& ReturnHooks() { return m_returns.Hooks(); }
    // "Look for Controllers": with no run going, controllers plugged in since
    // become the next free panels (or end Demo Mode when the operator says
    // so); returns how many panels were newly set up.
    int LookForMoreControllers();

protected:
    // Escape, the close box and Enter without a default button end the
    // window here; it asks first when that would lose steps or stop a run.
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A press on the window's own background: the service gate.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DoDataExchange();
    void BindMessageMap();
    void BindShortcuts();
    void ShowWindowMenu(const QPoint& globalPosition);
    void ShowSimulationBadge(int index);
    void InitSystemMenu();
    void AddProfileChartEntry();
    void AddRunJournalsEntry();
    RunRecorder& Recorder();
    void WatchPanelLinks();
    void ShowPanelLinkMark(int index);
    // A direct command the operator made was not acknowledged.
    void ReportSendFailure(std::int32_t status);
    void AddLookForControllersEntry();
    void WatchForReturningControllers();
    void RestorePanel(int index);
    void OfferAttachedPanels();
    void InitStepListColumns();
    void LoadLogo();

    void EnableTriggerControls(bool armed);
    void EnablePowerOnControls(bool enabled);
    struct DirectResult SetOutput(int panel, std::int32_t typed);
    void SetSlider(int position);
    void SetBoxValue(QLineEdit* box, std::int32_t value);
    // Writes a box's text; a box with a default-button rule applies it, as a change.
    void SetEditText(QLineEdit* box, const QString& text);
    std::int32_t BoxValue(const QLineEdit* box) const;
    CReror& Selected() { return m_panels[m_selectedReror]; }
    WindowRef Owner() const { return static_cast<const QWidget*>(this); }

    const RerorLink m_link;
    ControlMap m_controls;

    QIcon m_hIcon;
    QCheckBox* m_trigger = nullptr;
    QLineEdit* m_triggerIntensity = nullptr;
    QPushButton* m_armTrigger = nullptr;
    QCheckBox* m_powerOn = nullptr;
    QLineEdit* m_powerOnIntensity = nullptr;
    QPushButton* m_powerOnSet = nullptr;
    CReror m_panels[4];
    PanelReturns m_returns{m_panels, m_link, {}};
    int m_selectedReror = 0;
    QImage m_logoPicture;
    QSlider* m_slider = nullptr;
    QLineEdit* m_directBox = nullptr;
    QPushButton* m_runOnce = nullptr;
    QPushButton* m_runForeverButton = nullptr;
    // As built, with their Alt letters, for when a run ends.
    QString m_runOnceCaption;
    QString m_runForeverCaption;
    QTreeView* m_stepList = nullptr;
    // The profile: its steps, their history and file (absolute path).
    ProfileDocument m_document;
    StepListModel* m_stepListModel = nullptr;
    StepListEditor* m_stepListEditor = nullptr;
    QLineEdit* m_duration = nullptr;
    QProgressBar* m_profileProgress = nullptr;
    QProgressBar* m_stepProgress = nullptr;
    QLineEdit* m_percentB = nullptr;
    QLineEdit* m_percentC = nullptr;
    QLineEdit* m_percentD = nullptr;
    QMenu* m_systemMenu = nullptr;
    QLabel* m_simulationBadge = nullptr;
    QLabel* m_profileLength = nullptr;  // steps and length beside the list; time left during a run
    void ShowProfileLength();
    DefaultButtons* m_defaultButtons = nullptr;
    void FollowProfileInTitle();
    void ShowTitle();

    // Profile editor, runner and files.
    void BindProfileControls();
    void BindStepList();
    ProfileStep StepFromEntryBoxes() const;
    void ResetEntryBoxes();
    void StartRun(QPushButton* button, RunMode mode, int first = 0);
    void RunFromRow(int row);
    void StopRun(QPushButton* button);
    void MatchRunButtonsToRun();
    void ShowStepPercent(std::int32_t percent);
    void ShowPanelsOff(const QString& directText);
    ProfileRunner& Runner();
    bool RunActive() const;
    bool MayEnd();

    // What the runner reports.
    void StepStarted(const StepStart& step) override;
    void ProgressStep() override;
    void PauseNeeded(int index) override;
    void RunEnded(bool stopped) override;

    StepSelectionMark* m_selection = nullptr;  // the row Add and Remove Step work on
    ITimerHost* m_timers = nullptr;
    std::unique_ptr<ITimerHost> m_ownTimers;
    std::unique_ptr<ProfileRunner> m_runner;
    // The run button the running profile was started with; Stop Run in the pause box clears it.
    QPushButton* m_runButton = nullptr;
    ILightListener* m_runListener = nullptr;
    QPointer<ProfileChartWindow> m_chartWindow;
    std::string m_journalFolder;
    std::unique_ptr<RunRecorder> m_recorder;
    std::array<std::int64_t, 4> m_linkLostAtMs{};  // since the epoch, when each panel stopped being live
    std::array<std::string, 4> m_otherControllers;  // the serial found in a gone panel's place, not taken
};
