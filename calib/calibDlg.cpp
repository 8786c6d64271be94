#include "calibDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BusyScope.h"
#include "CReror.h"
#include "CalibDialogTemplate.h"
#include "ConsoleMessages.h"
#include "ConsoleTitle.h"
#include "DefaultButtons.h"
#include "DialogButton.h"
#include "NumberText.h"
#include "PanelCommands.h"
#include "ReadOnlyCells.h"
#include "ReadableColours.h"
#include "SelfTest.h"
#include "SelfTestBox.h"
#include "Translated.h"

calibDlg::calibDlg(CReror& panel, IPrompts& prompts, IClock& clock, QWidget* parent)
    : QDialog(parent), m_reror(panel), m_prompts(prompts), m_clock(clock)
{
    setObjectName("calibDlg");
    m_controls = BuildDialog(*this, CALIB_DIALOG_TEMPLATE);
    ConnectPotHandlers();
    OnClicked(IDC_SAVE_POTS, &calibDlg::OnSavePots);
    OnClicked(IDC_OPEN_POTS, &calibDlg::OnOpenPots);
    OnClicked(IDC_CONFIG_SEND, &calibDlg::OnConfigSend);
    OnClicked(IDC_CONFIG_REFRESH, &calibDlg::OnConfigRefresh);
}

calibDlg::~calibDlg() = default;

void calibDlg::ConnectPotHandlers()
{
    for (int pot = 0; pot < POT_COUNT; ++pot)
        connect(Button(IDC_VOLATILE_CELL_FIRST + pot), &QPushButton::clicked, this, [this, pot] { OnSelectPot(pot); });
    OnClicked(IDC_POT_SET, &calibDlg::OnPotSet);
    OnClicked(IDC_POT_BURN, &calibDlg::OnPotBurn);
    OnClicked(IDC_POT_READ, &calibDlg::OnPotRead);
    OnClicked(IDC_SET_ALL, &calibDlg::OnSetAll);
    OnClicked(IDC_BURN_ALL, &calibDlg::OnBurnAll);
    OnClicked(IDC_PWM_SET, &calibDlg::OnPwmSet);
    OnClicked(IDC_PWM_OFF, &calibDlg::OnPwmOff);
    OnClicked(IDC_RUN_SELFTEST, &calibDlg::OnRunSelftest);

    // Enter presses the button that belongs to the box last changed; before
    // any box has changed it does nothing.
    const struct {
        int edit;
        int button;
    } defaults[] = {{IDC_PWM_VALUE, IDC_PWM_SET}, {IDC_SET_ALL_VALUE, IDC_SET_ALL}, {IDC_POT_VALUE, IDC_POT_SET}};
    m_defaultButtons = new DefaultButtons(*this);
    for (const auto& pair : defaults)
        m_defaultButtons->Follow(Edit(pair.edit), Button(pair.button));
}

// Every button's handler may wait on the controller; what the operator does
// meanwhile is discarded.
void calibDlg::OnClicked(int id, void (calibDlg::*handler)())
{
    connect(Button(id), &QPushButton::clicked, this, WhileBusy([this, handler] { (this->*handler)(); }));
}

QLineEdit* calibDlg::Edit(int id) const
{
    return m_controls.Get<QLineEdit>(id);
}

QPushButton* calibDlg::Button(int id) const
{
    return m_controls.Get<QPushButton>(id);
}

ConsoleContext calibDlg::Context()
{
    return {m_reror, m_prompts, m_clock, static_cast<const QWidget*>(this)};
}

int calibDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void calibDlg::OnInitDialog()
{
    BusyScope busy;
    setWindowTitle(QString::fromStdString(ConsoleTitle(CALIB_DIALOG_TEMPLATE.caption, m_panelLetter, m_reror)));
    m_commands = std::make_unique<PotCommands>(Context(), m_pots);
    m_commands->ReadAllOrDefault();
    RefreshAllCells();
    for (int pot = 0; pot < POT_COUNT; ++pot) {
        QPushButton* cell = Button(IDC_NON_VOLATILE_CELL_FIRST + pot);
        cell->setChecked(true);
        cell->setEnabled(false);
        KeepReadableWhileDisabled(*cell);
    }
    FillConfigBoxes();
    ShowDemoModeBadge();
}

// The main window's Demo Mode sign, in its look: nothing the console sends
// reaches a light.
void calibDlg::ShowDemoModeBadge()
{
    auto* badge = findChild<QLabel*>("demoModeBadge");
    ShowAsBadge(badge);
    badge->setToolTip(Translated(DEMO_MODE_CONSOLE_TIP));
    badge->setVisible(m_reror.m_simulated);
}

void calibDlg::SetCellCaption(int firstId, int pot, std::uint8_t value)
{
    QPushButton* cell = Button(firstId + pot);
    cell->setText(Verrin::tr("%1\npot: %2").arg(pot + 1).arg(value));
    // The caption's line break and "pot:" read badly aloud; the maps are
    // numbered as they stand, the non-volatile one first.
    const int map = firstId == IDC_NON_VOLATILE_CELL_FIRST ? 1 : 2;
    cell->setAccessibleName(Verrin::tr("Wiper map %1, pot %2, value %3").arg(map).arg(pot + 1).arg(value));
}

void calibDlg::RefreshCells(int pot)
{
    SetCellCaption(IDC_VOLATILE_CELL_FIRST, pot, m_pots.Volatile(pot));
    SetCellCaption(IDC_NON_VOLATILE_CELL_FIRST, pot, m_pots.NonVolatile(pot));
}

void calibDlg::RefreshAllCells()
{
    for (int pot = 0; pot < POT_COUNT; ++pot)
        RefreshCells(pot);
}

void calibDlg::FocusAndSelect(int editId)
{
    QLineEdit* edit = Edit(editId);
    edit->setFocus();
    edit->selectAll();
}

// A value outside 0..255 is refused with a message, and the box is offered
// for a new entry; nothing is sent.
std::optional<std::uint8_t> calibDlg::ByteOfBox(int editId)
{
    const std::optional<std::uint8_t> value = ByteInRange(Edit(editId)->text().toStdString());
    if (!value) {
        RefuseOutOfRange();
        FocusAndSelect(editId);
    }
    return value;
}

void calibDlg::RefuseOutOfRange()
{
    m_prompts.ShowMessage({MSG_ENTER_A_BYTE, CALIB_DIALOG_TEMPLATE.caption, MessageIcon::None, static_cast<const QWidget*>(this)});
}

void calibDlg::RefuseCoefficient()
{
    m_prompts.ShowMessage({MSG_ENTER_A_DECIMAL, CALIB_DIALOG_TEMPLATE.caption, MessageIcon::None, static_cast<const QWidget*>(this)});
}

void calibDlg::OnSelectPot(int pot)
{
    m_defaultButtons->Write(Edit(IDC_POT_VALUE), QString::number(m_pots.Volatile(pot)));
    FocusAndSelect(IDC_POT_VALUE);
    m_selectedPot = static_cast<std::uint8_t>(pot);
}

void calibDlg::OnPotSet()
{
    const auto value = ByteOfBox(IDC_POT_VALUE);
    if (!value)
        return;
    m_commands->SetPot(m_selectedPot, *value);
    RefreshCells(m_selectedPot);
    FocusAndSelect(IDC_POT_VALUE);
}

void calibDlg::OnPotBurn()
{
    const auto value = ByteOfBox(IDC_POT_VALUE);
    if (!value)
        return;
    m_commands->BurnPot(m_selectedPot, *value);
    RefreshCells(m_selectedPot);
    FocusAndSelect(IDC_POT_VALUE);
}

// Shows what the device holds without taking it into the table; after a
// failed read the cells keep what they showed.
void calibDlg::OnPotRead()
{
    const auto wipers = m_commands->ReadPot(m_selectedPot);
    if (!wipers)
        return;
    SetCellCaption(IDC_NON_VOLATILE_CELL_FIRST, m_selectedPot, wipers->nonVolatileValue);
    SetCellCaption(IDC_VOLATILE_CELL_FIRST, m_selectedPot, wipers->volatileValue);
}

void calibDlg::OnSetAll()
{
    const auto value = ByteOfBox(IDC_SET_ALL_VALUE);
    if (!value)
        return;
    m_commands->SetAll(*value);
    RefreshAllCells();
}

// The non-volatile cells show the values just burned, whatever the outcome;
// the table's non-volatile wipers stay as they were read.
void calibDlg::OnBurnAll()
{
    const std::uint32_t elapsed = m_commands->BurnAll();
    for (int pot = 0; pot < POT_COUNT; ++pot)
        SetCellCaption(IDC_NON_VOLATILE_CELL_FIRST, pot, m_pots.Volatile(pot));
    m_commands->ReportBurnTime(elapsed);
}

void calibDlg::OnPwmSet()
{
    const auto value = ByteOfBox(IDC_PWM_VALUE);
    if (!value)
        return;
    SendOutputOn(m_reror, *value);
    FocusAndSelect(IDC_PWM_VALUE);
}

void calibDlg::OnPwmOff()
{
    SendOutputOff(m_reror);
    FocusAndSelect(IDC_PWM_VALUE);
}

void calibDlg::OnRunSelftest()
{
    // The cell of the pot under test is marked and the box beside the
    // console counts the pots; the rest of the console takes no input until
    // the test is over.
    SelfTestBox box(this);
    box.Start();
    DialogButton* marked = nullptr;
    SelfTestHooks hooks;
    hooks.potLit = [this, &box, &marked](int pot) {
        if (marked)
            marked->SetMarked(false);
        marked = pot == NO_POT_LIT ? nullptr : m_controls.Get<DialogButton>(IDC_VOLATILE_CELL_FIRST + pot);
        if (marked)
            marked->SetMarked(true);
        if (pot != NO_POT_LIT)
            box.ShowPot(pot);
        BusyScope::Breathe();
    };
    // A Cancel made during the last pot's second is taken here.
    hooks.cancelled = [&box] {
        BusyScope::Breathe();
        return box.Cancelled();
    };
    RunSelfTest(Context(), hooks);
}
