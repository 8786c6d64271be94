// The console's pot values file buttons: Save Pots and Open Pots.
#include <QPushButton>

#include "CalibDialogTemplate.h"
#include "ConsoleMessages.h"
#include "PotValuesFile.h"
#include "calibDlg.h"

namespace {

constexpr const char* POT_FILE_FILTER = "Pot Values (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* POT_FILE_EXTENSION = ".txt";

}  // namespace

void calibDlg::OnSavePots()
{
    PotValues values;
    for (int pot = 0; pot < POT_COUNT; ++pot)
        values.wiper[pot] = m_pots.Volatile(pot);

    // A name typed without an extension gets ".txt", the pot values files' own.
    const auto chosen = m_prompts.ChooseFile(
        {FileDialogKind::Save, "Save Pots", POT_FILE_FILTER, POT_FILE_EXTENSION});
    if (!chosen)
        return;
    switch (WritePotValuesFile(*chosen, values)) {
    case FileStatus::Ok:
        return;
    case FileStatus::CannotOpen:
        return Context().Show(MSG_FILE_NOT_OPENED, CAPTION_FILE_ERROR);
    case FileStatus::ReadError:
    case FileStatus::WriteError:
        return Context().Show(MSG_POT_FILE_NOT_WRITTEN, CAPTION_FILE_ERROR);
    }
}

// The maps show what the device reports back, not the file's values.
void calibDlg::OnOpenPots()
{
    const auto chosen = m_prompts.ChooseFile(
        {FileDialogKind::Open, "Open Pots File", POT_FILE_FILTER, ""});
    if (!chosen)
        return;
    const PotValuesLoad load = ReadPotValuesFile(*chosen);
    if (load.status == FileStatus::CannotOpen)
        return Context().Show(MSG_FILE_NOT_OPENED, CAPTION_FILE_ERROR);
    if (load.status != FileStatus::Ok)
        return Context().Show(MSG_POT_FILE_NOT_READ, CAPTION_FILE_ERROR);
    m_commands->LoadPots(load.values.wiper);
    RefreshAllCells();
}
