#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QDialog>

#include "ConsoleContext.h"
#include "DialogBuilder.h"
#include "PotCommands.h"
#include "PotTable.h"

class CReror;
class DefaultButtons;
class QLineEdit;
class QPushButton;

// The calibration console: both wiper maps of one panel, the pot and PWM
// commands, the self-test, pot values files and the configuration block.
class calibDlg : public QDialog {
    Q_OBJECT

public:
    // Works on `panel` (not owned), which outlives the console.
    calibDlg(CReror& panel, IPrompts& prompts, IClock& clock, QWidget* parent = nullptr);
    ~calibDlg() override;

    // Reads the wipers and fills the maps and the configuration boxes.
    void OnInitDialog();
    // The letter of the panel worked on, for the title; 0 for none.
    void SetPanelLetter(char letter) { m_panelLetter = letter; }
    // Initialises, then runs the console modally.
    int DoModal();

private:
    char m_panelLetter = 0;
    // Wiper maps and pot commands.
    void RefreshCells(int pot);
    void RefreshAllCells();
    void SetCellCaption(int firstId, int pot, std::uint8_t value);
    void FocusAndSelect(int editId);
    std::optional<std::uint8_t> ByteOfBox(int editId);
    void RefuseOutOfRange();
    void RefuseCoefficient();
    void OnSelectPot(int pot);
    void OnPotSet();
    void OnPotBurn();
    void OnPotRead();
    void OnSetAll();
    void OnBurnAll();
    void OnPwmSet();
    void OnPwmOff();
    void OnRunSelftest();
    void ShowDemoModeBadge();
    void ConnectPotHandlers();

    // Pot values files.
    void OnSavePots();
    void OnOpenPots();

    // Configuration block.
    void FillConfigBoxes();
    void OnConfigSend();
    void OnConfigRefresh();

    ConsoleContext Context();
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;
    void OnClicked(int id, void (calibDlg::*handler)());

    CReror& m_reror;
    IPrompts& m_prompts;
    IClock& m_clock;
    ControlMap m_controls;
    PotTable m_pots;
    std::uint8_t m_selectedPot = 0;  // pot 1 until a volatile cell is clicked
    std::unique_ptr<PotCommands> m_commands;
    DefaultButtons* m_defaultButtons = nullptr;
};
