#include "CVerrinDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTreeView>

#include "AboutDialogTemplate.h"
#include "AppIcon.h"
#include "BusyScope.h"
#include "CAboutDlg.h"
#include "DefaultButtons.h"
#include "DirectControl.h"
#include "EscapeRevertsTyping.h"
#include "IntensitySliderAccessible.h"
#include "Logo.h"
#include "LogoPlacement.h"
#include "MainDialogTemplate.h"
#include "ModalServiceDialogs.h"
#include "QuitQuestion.h"
#include "NumberText.h"
#include "Opcodes.h"
#include "PanelCommands.h"
#include "ProfileRun.h"
#include "ProfileRunner.h"
#include "ReadableColours.h"
#include "ResourceIds.h"
#include "Scaling.h"
#include "ServiceGate.h"
#include "SimulationBadge.h"
#include "StepListColumns.h"
#include "SpokenNames.h"
#include "StepListEditor.h"
#include "StepListModel.h"
#include "StartScreen.h"
#include "WindowTitle.h"
#include "Translated.h"

namespace {

constexpr const char* QUIT_MENU_TEXT = QT_TRANSLATE_NOOP("Verrin", "Quit");

// Enter presses the button that belongs to the box last changed.
struct DefaultButtonRule {
    int editId;
    int buttonId;
};
constexpr DefaultButtonRule DEFAULT_BUTTON_RULES[] = {
    {IDC_DIRECT, IDC_DIRECT_SET},         {IDC_TRIGGER_INTENSITY, IDC_ARM_TRIGGER},
    {IDC_POWER_ON_INTENSITY, IDC_POWER_ON_SET}, {IDC_DURATION, IDC_ADD},
    {IDC_PERCENT_A, IDC_ADD},
};

// Controls usable while the trigger is not armed.
constexpr int DIRECT_CONTROL_IDS[] = {IDC_FULL, IDC_OFF, IDC_DIRECT, IDC_DIRECT_SET, IDC_SLIDER};

}  // namespace

CVerrinDlg::CVerrinDlg(const RerorLink& link)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_link(link),
      m_panels{CReror(link), CReror(link), CReror(link), CReror(link)}
{
    // Before the slider exists: Qt keeps the first interface made for it.
    InstallIntensitySliderAccessible();
    // Laid out in dialog units, with a size of its own that nothing changes.
    m_controls = BuildDialog(*this, MAIN_DIALOG_TEMPLATE);
    // Before any box of start-up names the window as its owner.
    setWindowTitle(MainWindowTitle({}, false));
    DoDataExchange();
    BindMessageMap();
    BindShortcuts();
    new EscapeRevertsTyping(*this);
}

// The records finish their posted commands as they go: by then nobody is to
// hear of their links. The step list, its editor and the chart read the
// profile document, a member: they go while it is still here, not after it
// with the rest of the window's children.
CVerrinDlg::~CVerrinDlg()
{
    for (CReror& panel : m_panels)
        panel.OnLinkChange(nullptr);
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void CVerrinDlg::DoDataExchange()
{
    m_trigger = m_controls.Get<QCheckBox>(IDC_TRIGGER);
    m_triggerIntensity = m_controls.Get<QLineEdit>(IDC_TRIGGER_INTENSITY);
    m_armTrigger = m_controls.Get<QPushButton>(IDC_ARM_TRIGGER);
    m_powerOn = m_controls.Get<QCheckBox>(IDC_POWER_ON);
    m_powerOnIntensity = m_controls.Get<QLineEdit>(IDC_POWER_ON_INTENSITY);
    m_powerOnSet = m_controls.Get<QPushButton>(IDC_POWER_ON_SET);
    m_slider = m_controls.Get<QSlider>(IDC_SLIDER);
    m_directBox = m_controls.Get<QLineEdit>(IDC_DIRECT);
    m_runOnce = m_controls.Get<QPushButton>(IDC_RUN_ONCE);
    m_runForeverButton = m_controls.Get<QPushButton>(IDC_RUN_FOREVER);
    m_runOnceCaption = m_runOnce->text();
    m_runForeverCaption = m_runForeverButton->text();
    m_stepList = m_controls.Get<QTreeView>(IDC_STEP_LIST);
    m_duration = m_controls.Get<QLineEdit>(IDC_DURATION);
    m_profileProgress = m_controls.Get<QProgressBar>(IDC_PROFILE_PROGRESS);
    m_stepProgress = m_controls.Get<QProgressBar>(IDC_STEP_PROGRESS);
    m_percentB = m_controls.Get<QLineEdit>(IDC_PERCENT_B);
    m_percentC = m_controls.Get<QLineEdit>(IDC_PERCENT_C);
    m_percentD = m_controls.Get<QLineEdit>(IDC_PERCENT_D);

    // A badge in the palette's highlight, readable in light and dark palettes.
    m_profileLength = findChild<QLabel*>("profileLength");
    m_simulationBadge = findChild<QLabel*>("simulationBadge");
    ShowAsBadge(m_simulationBadge);

    // Position 0 at the top; the arrow and page keys move the thumb the way they point.
    m_slider->setInvertedAppearance(true);
    m_slider->setInvertedControls(true);
    m_slider->setPageStep(20);
    // A plain groove, as the level is read from the thumb's place alone.
    QPalette groove = m_slider->palette();
    groove.setColor(QPalette::Highlight, groove.color(QPalette::Button));
    m_slider->setPalette(groove);
}

void CVerrinDlg::BindMessageMap()
{
    // The slider reports only what the operator does: every step of a drag,
    // every key or page step, and the end of a drag. Every handler that sends
    // may wait out a silent controller's time-out; input made meanwhile is
    // discarded.
    connect(m_slider, &QSlider::actionTriggered, this, WhileBusy([this] { OnVScroll(); }));
    connect(m_slider, &QSlider::sliderReleased, this, WhileBusy([this] { OnVScroll(); }));

    connect(m_controls.Get<QPushButton>(IDC_DIRECT_SET), &QPushButton::clicked, this,
            WhileBusy([this] { OnBnClickedSet(); }));
    connect(m_trigger, &QCheckBox::clicked, this, WhileBusy([this](bool ticked) { OnBnClickedTrigger(ticked); }));
    connect(m_powerOn, &QCheckBox::clicked, this, WhileBusy([this](bool ticked) { OnBnClickedPowerOn(ticked); }));
    connect(m_controls.Get<QPushButton>(IDC_FULL), &QPushButton::clicked, this,
            WhileBusy([this] { OnBnClicked100(); }));
    connect(m_controls.Get<QPushButton>(IDC_OFF), &QPushButton::clicked, this, WhileBusy([this] { OnBnClicked0(); }));
    connect(m_armTrigger, &QPushButton::clicked, this, WhileBusy([this] { OnBnClickedArmTrigger(); }));
    connect(m_powerOnSet, &QPushButton::clicked, this, WhileBusy([this] { OnBnClickedPowerOnSet(); }));

    // Enter with no default button is OK, which ends the window.
    m_defaultButtons = new DefaultButtons(*this, [this] { accept(); });
    for (const DefaultButtonRule& rule : DEFAULT_BUTTON_RULES)
        m_defaultButtons->Follow(m_controls.Get<QLineEdit>(rule.editId), m_controls.Get<QPushButton>(rule.buttonId));

    for (int index = 0; index < 4; ++index)
        connect(m_controls.Get<QPushButton>(IDC_REROR_SELECTORS[index]), &QPushButton::clicked, this,
                [this, index] { OnRerorSelected(index); });
    BindProfileControls();
}

int CVerrinDlg::DoModal(const std::string& profilePath)
{
    OnInitDialog();
    // Queued, so that it runs in the window's own loop, after the start-up
    // boxes and with the window shown as the owner of its messages.
    if (!profilePath.empty())
        QMetaObject::invokeMethod(this, [this, profilePath] { OpenProfileFile(profilePath); }, Qt::QueuedConnection);
    return exec();
}

bool CVerrinDlg::OnInitDialog()
{
    InitSystemMenu();
    AddProfileChartEntry();
    AddRunJournalsEntry();
    AddLookForControllersEntry();
    // Taken this late: start-up decodes its images meanwhile, on another thread.
    m_hIcon = ApplicationIcon();
    setWindowIcon(m_hIcon);
    // Start-up's boxes are centred on their owner, which is not shown yet.
    CentreOnStartScreen(*this);
    DiscoverPanels(m_panels, m_link, Owner());
    WatchPanelLinks();
    WatchForReturningControllers();
    m_slider->setRange(0, 100);
    m_controls.Get<QPushButton>(IDC_REROR_A)->setChecked(true);
    OfferAttachedPanels();
    m_selectedReror = 0;
    ShowReror(0);
    InitStepListColumns();
    BindStepList();
    FollowProfileInTitle();
    LoadLogo();
    return true;
}

void CVerrinDlg::InitSystemMenu()
{
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName("systemMenu");
    const QString text = Translated(ABOUT_MENU_TEXT);
    if (!text.isEmpty()) {
        QAction* about = m_systemMenu->addAction(text);
        about->setData(IDM_ABOUTBOX);
        connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
        m_systemMenu->addSeparator();
    }
    QAction* quit = m_systemMenu->addAction(Translated(QUIT_MENU_TEXT));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QDialog::reject);
}

// Captions each selector with its panel's serial number; panels beyond the
// count in panel A are not offered, D first.
void CVerrinDlg::OfferAttachedPanels()
{
    for (int index = 0; index < 4; ++index) {
        auto* selector = m_controls.Get<QPushButton>(IDC_REROR_SELECTORS[index]);
        selector->setText(QString::fromStdString(m_panels[index].m_serial));
        selector->setAccessibleName(PanelSelectorName(index, m_panels[index].m_serial));
    }

    const std::int32_t count = m_panels[0].m_deviceCount;
    for (int index = 3; index >= 1; --index) {
        if (count > index)
            continue;
        auto* selector = m_controls.Get<QPushButton>(IDC_REROR_SELECTORS[index]);
        selector->setEnabled(false);
        selector->setText(QString());
        selector->setAccessibleName(PanelSelectorName(index, ""));
        m_controls.Widget(IDC_STEP_PERCENTS[index])->setEnabled(false);
    }
}

void CVerrinDlg::InitStepListColumns()
{
    m_stepListModel = new StepListModel(m_document, this);
    m_stepList->setModel(m_stepListModel);
    m_stepListEditor = new StepListEditor(*m_stepList, *m_stepListModel, m_link.prompts, *this);
    std::vector<int> widths;
    for (const StepListModel::Column& column : StepListModel::COLUMNS)
        widths.push_back(column.width);
    new StepListColumns(*m_stepList, std::move(widths));
}

void CVerrinDlg::LoadLogo()
{
    m_logoPicture = ReadPicture(QString::fromUtf8(LOGO_FILE));
}

void CVerrinDlg::BindShortcuts()
{
    const auto press = [this](int buttonId) { return [this, buttonId] { m_controls.Get<QPushButton>(buttonId)->click(); }; };
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, press(IDC_OPEN));
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, press(IDC_SAVE));
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QDialog::reject);

    // The window menu from the keyboard opens where the focus is.
    const auto openMenu = [this] {
        const QWidget* focus = focusWidget() ? focusWidget() : this;
        ShowWindowMenu(focus->mapToGlobal(focus->rect().center()));
    };
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this, openMenu);
    new QShortcut(QKeySequence(Qt::Key_Menu), this, openMenu);
}

void CVerrinDlg::ShowWindowMenu(const QPoint& globalPosition)
{
    if (m_systemMenu)
        m_systemMenu->exec(globalPosition);
}

void CVerrinDlg::ShowSimulationBadge(int index)
{
    const SimulationBadge badge =
        BadgeFor(m_panels, DrivenPanels(m_panels[0].m_deviceCount), index, JournalProblem());
    m_simulationBadge->setText(QString::fromStdString(badge.text));
    m_simulationBadge->setToolTip(QString::fromStdString(badge.toolTip));
    FitBadgeToText(m_simulationBadge);
    m_simulationBadge->setVisible(badge.shown);
}

void CVerrinDlg::ShowReror(int index)
{
    const CReror& panel = m_panels[index];
    ShowSimulationBadge(index);
    m_controls.Get<QLabel>(IDC_MODEL)->setText(QString::fromStdString(panel.m_model));
    m_controls.Get<QLabel>(IDC_SERIAL)->setText(QString::fromStdString(panel.m_serial));

    SetBoxValue(m_triggerIntensity, LevelToPercent(panel.m_config.triggerLevel));
    m_trigger->setChecked(panel.m_config.triggerArmed != 0);
    EnableTriggerControls(panel.m_config.triggerArmed != 0);

    SetBoxValue(m_powerOnIntensity, LevelToPercent(panel.m_config.powerOnLevel));
    const bool powerOn = panel.m_config.powerOnEnabled != 0;
    m_powerOn->setChecked(powerOn);
    EnablePowerOnControls(powerOn);

    SetLedIndicators(panel.m_outputOn);
    if (panel.m_outputOn) {
        const std::int32_t percent = LevelToPercent(panel.m_outputLevel);
        SetSlider(SliderPositionForPercent(percent));
        SetBoxValue(m_directBox, percent);
    } else {
        SetSlider(SLIDER_BOTTOM);
        SetBoxValue(m_directBox, 0);
    }
}

void CVerrinDlg::SetLedIndicators(bool on)
{
    for (int id : IDC_LEDS)
        m_controls.Get<QAbstractButton>(id)->setChecked(on);
}

void CVerrinDlg::EnableTriggerControls(bool armed)
{
    m_triggerIntensity->setEnabled(armed);
    m_armTrigger->setEnabled(armed);
    for (int id : DIRECT_CONTROL_IDS)
        m_controls.Widget(id)->setEnabled(!armed);
}

void CVerrinDlg::OnRerorSelected(int index)
{
    m_selectedReror = index;
    ShowReror(m_selectedReror);
}

void CVerrinDlg::OnBnClickedSet()
{
    ReportSendFailure(SetOutput(m_selectedReror, BoxValue(m_directBox)).status);
    m_directBox->setFocus();
    m_directBox->selectAll();
}

DirectResult CVerrinDlg::SetOutput(int panel, std::int32_t typed)
{
    const DirectResult result = ApplyDirectValue(m_panels[panel], typed);
    if (panel != m_selectedReror)
        return result;
    switch (result.outcome) {
    case DirectOutcome::SwitchedOff:
        SetSlider(SLIDER_BOTTOM);
        SetLedIndicators(false);
        break;
    case DirectOutcome::SwitchedOn:
        SetSlider(SliderPositionForPercent(result.value));
        SetLedIndicators(true);
        break;
    case DirectOutcome::Refused:
        break;
    }
    SetBoxValue(m_directBox, result.value);
    return result;
}

std::int32_t CVerrinDlg::SetPanelIntensity(int panel, std::int32_t percent)
{
    return SetOutput(panel, percent).status;
}

void CVerrinDlg::OnBnClicked100()
{
    ReportSendFailure(SendOutputOn(Selected(), PercentToLevel(100)));
    SetSlider(SLIDER_TOP);
    SetBoxValue(m_directBox, 100);
    SetLedIndicators(true);
}

void CVerrinDlg::OnBnClicked0()
{
    ReportSendFailure(SwitchPanelOff(m_selectedReror));
}

std::int32_t CVerrinDlg::SwitchPanelOff(int panel)
{
    const std::int32_t status = SendOutputOff(m_panels[panel]);
    if (panel == m_selectedReror) {
        SetSlider(SLIDER_BOTTOM);
        SetBoxValue(m_directBox, 0);
        SetLedIndicators(false);
    }
    return status;
}

void CVerrinDlg::OnBnClickedTrigger(bool ticked)
{
    if (!ticked)
        ReportSendFailure(LeavePanelTrigger(m_selectedReror));
    else
        EnableTriggerControls(true);
}

std::int32_t CVerrinDlg::LeavePanelTrigger(int panel)
{
    const std::int32_t status = SendTriggerOff(m_panels[panel]);
    if (panel == m_selectedReror) {
        m_trigger->setChecked(false);
        EnableTriggerControls(false);
    }
    return status;
}

void CVerrinDlg::OnBnClickedArmTrigger()
{
    ReportSendFailure(ArmPanelTrigger(m_selectedReror, BoxValue(m_triggerIntensity)));
}

// Trigger and power-on intensities are kept within 0..100 %, and the box
// shows the value that was used. A remote request ticks the check box, as the
// operator does before arming.
std::int32_t CVerrinDlg::ArmPanelTrigger(int panel, std::int32_t percent)
{
    const std::int32_t used = ClampPercent(percent);
    const std::int32_t status = SendArmTrigger(m_panels[panel], PercentToLevel(used));
    if (panel == m_selectedReror) {
        SetBoxValue(m_triggerIntensity, used);
        m_trigger->setChecked(true);
        EnableTriggerControls(true);
    }
    return status;
}

void CVerrinDlg::OnBnClickedPowerOn(bool ticked)
{
    if (!ticked)
        ReportSendFailure(ClearPanelPowerOn(m_selectedReror));
    else
        EnablePowerOnControls(true);
}

std::int32_t CVerrinDlg::ClearPanelPowerOn(int panel)
{
    const std::int32_t status = SendPowerOnOff(m_panels[panel]);
    if (panel == m_selectedReror) {
        m_powerOn->setChecked(false);
        EnablePowerOnControls(false);
    }
    return status;
}

void CVerrinDlg::OnBnClickedPowerOnSet()
{
    ReportSendFailure(SetPanelPowerOn(m_selectedReror, BoxValue(m_powerOnIntensity)));
}

std::int32_t CVerrinDlg::SetPanelPowerOn(int panel, std::int32_t percent)
{
    const std::int32_t used = ClampPercent(percent);
    const std::int32_t status = SendPowerOn(m_panels[panel], PercentToLevel(used));
    if (panel == m_selectedReror) {
        SetBoxValue(m_powerOnIntensity, used);
        m_powerOn->setChecked(true);
        EnablePowerOnControls(true);
    }
    return status;
}

void CVerrinDlg::EnablePowerOnControls(bool enabled)
{
    m_powerOnIntensity->setEnabled(enabled);
    m_powerOnSet->setEnabled(enabled);
}

// Any modal box or dialog above the window (a message, the pause box, a file
// dialog, the About box, the password dialog, the console), or an operation
// that holds the window and lets it repaint meanwhile.
bool CVerrinDlg::WaitsForOperator() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal && modal != this) || BusyScope::Active();
}

void CVerrinDlg::OnVScroll()
{
    const int position = m_slider->sliderPosition();
    const LinkStatus status = ApplySliderPosition(Selected(), position);
    const bool on = position != SLIDER_BOTTOM;
    SetBoxValue(m_directBox, on ? SLIDER_BOTTOM - position : 0);
    SetLedIndicators(on);
    ReportSendFailure(status);
}

void CVerrinDlg::done(int result)
{
    if (MayEnd())
        QDialog::done(result);
}

// One question for all that ending would lose or leave lit. Quitting after
// Save goes on only once the steps are saved. A run that is to end is
// stopped as its Stop button stops it, which switches the panels off.
bool CVerrinDlg::MayEnd()
{
    const QuitQuestion question({HasUnsavedSteps(), RunActive(), LitPanels(m_panels)});
    if (!question.Needed())
        return true;
    switch (question.Answer(m_link.prompts.Ask(question.Make(Owner())))) {
    case QuitAnswer::Cancel:
        return false;
    case QuitAnswer::SaveThenQuit:
        SaveProfile();
        if (HasUnsavedSteps())
            return false;
        break;
    case QuitAnswer::SwitchOffThenQuit:
        for (const LitPanel& panel : LitPanels(m_panels))
            SwitchPanelOff(panel.index);
        break;
    case QuitAnswer::Quit:
        break;
    }
    if (RunActive())
        Recorder().StopIsBy(StopCause::Quitting);
    for (QPushButton* button : {m_runOnce, m_runForeverButton}) {
        if (button->isChecked())
            button->click();
    }
    return true;
}

// A paused run, waiting in its pause box, is active too.
bool CVerrinDlg::RunActive() const
{
    return m_runner != nullptr && m_runner->Running();
}

void CVerrinDlg::OnSysCommand(unsigned id)
{
    // Move, size, minimise and close belong to the window manager here.
    if ((id & 0xFFF0) != IDM_ABOUTBOX)
        return;
    CAboutDlg about;
    about.exec();
}

void CVerrinDlg::paintEvent(QPaintEvent* event)
{
    if (!m_logoPicture.isNull()) {
        QPainter painter(this);
        const QRect badge = m_simulationBadge->isVisible() ? m_simulationBadge->geometry() : QRect();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(LogoRect(m_logoPicture.size(), QPoint(m_controls.Units().Pixels(LOGO_LEFT), m_controls.Units().Pixels(LOGO_TOP)), badge), m_logoPicture);
    }
    QDialog::paintEvent(event);
}

void CVerrinDlg::contextMenuEvent(QContextMenuEvent* event)
{
    ShowWindowMenu(event->globalPos());
}

// The press is not passed on to the dialog's own handling.
void CVerrinDlg::mousePressEvent(QMouseEvent* event)
{
    ModalServiceDialogs dialogs(m_link.prompts, m_link.clock, static_cast<char>('A' + m_selectedReror));
    ServiceGate gate(m_link.prompts, Owner(), dialogs);
    gate.OnMousePress(event->button(), event->buttons(), event->modifiers(), event->position().toPoint(),
                      Selected());
    event->accept();
}

void CVerrinDlg::SetSlider(int position)
{
    m_slider->setValue(position);
}

void CVerrinDlg::SetBoxValue(QLineEdit* box, std::int32_t value)
{
    SetEditText(box, QString::number(value));
}

void CVerrinDlg::SetEditText(QLineEdit* box, const QString& text)
{
    m_defaultButtons->Write(box, text);
}

std::int32_t CVerrinDlg::BoxValue(const QLineEdit* box) const
{
    return IntegerAfterBlanks(box->text().toStdString());
}
