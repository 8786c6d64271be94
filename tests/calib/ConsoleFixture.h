#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>

#include "CReror.h"
#include "CalibDialogTemplate.h"
#include "EmulatorBus.h"
#include "FakeClock.h"
#include "FindControl.h"
#include "RecordingPrompts.h"
#include "calibDlg.h"

// The console on one panel behind the controller emulator (live), or on a
// Demo Mode panel, with recorded message boxes and a fake clock.
class ConsoleTest : public ::testing::Test {
protected:
    FakeClock clock;
    EmulatorBus bus{clock};
    RecordingPrompts prompts;
    ControllerModel& controller = bus.AddController("Reror One", "1234567");
    CReror panel{RerorLink{bus, clock, prompts}};
    std::unique_ptr<calibDlg> dialog;

    void OpenLivePanel()
    {
        panel.OpenReror(0);
        ASSERT_FALSE(panel.m_simulated);
    }

    // Opens the console; live unless the panel was left simulated.
    void OpenConsole()
    {
        dialog = std::make_unique<calibDlg>(panel, prompts, clock);
        dialog->OnInitDialog();
    }

    QPushButton* Button(int id) const { return FindControl<QPushButton>(*dialog, id); }
    QLineEdit* Edit(int id) const { return FindControl<QLineEdit>(*dialog, id); }
    QPushButton* VolatileCell(int pot) const { return Button(IDC_VOLATILE_CELL_FIRST + pot); }
    QPushButton* NonVolatileCell(int pot) const { return Button(IDC_NON_VOLATILE_CELL_FIRST + pot); }

    // The value line of a cell's caption, "pot: N", as N.
    int CellValue(QPushButton* cell) const
    {
        const QString caption = cell->text();
        return caption.section("pot: ", 1).toInt();
    }

    void Type(int editId, const QString& text) { Edit(editId)->setText(text); }
    void Click(int buttonId) { Button(buttonId)->click(); }
    void SelectPot(int pot) { VolatileCell(pot)->click(); }

    // Commands the controller received from here on.
    void StartRecording()
    {
        m_firstCommand = controller.commands.size();
        prompts.messages.clear();
    }
    std::vector<std::vector<std::uint8_t>> Sent() const
    {
        return {controller.commands.begin() + static_cast<std::ptrdiff_t>(m_firstCommand), controller.commands.end()};
    }
    std::vector<std::uint8_t> Opcodes() const
    {
        std::vector<std::uint8_t> opcodes;
        for (const auto& command : Sent())
            opcodes.push_back(command[0]);
        return opcodes;
    }

private:
    std::size_t m_firstCommand = 0;
};
