// The console's pot values file buttons: Save Pots and Open Pots.
#include <QPushButton>

#include "CalibDialogTemplate.h"
#include "ConsoleMessages.h"
#include "PotValuesFile.h"
#include "calibDlg.h"

namespace {

// The filter lists description and pattern pairs separated by bars and ends in two bars; it goes
// to ChooseFile for both dialogs.
constexpr const char* POT_FILE_FILTER = QT_TRANSLATE_NOOP("Verrin", "Pot Values (*.txt)|*.txt|All Files (*.*)|*.*||");
constexpr const char* SAVE_POTS_TITLE = QT_TRANSLATE_NOOP("Verrin", "Save Pots");
constexpr const char* OPEN_POTS_TITLE = QT_TRANSLATE_NOOP("Verrin", "Open Pots File");
// Joins two translated messages into one line, as for a path that is not a regular file.
constexpr const char* TWO_SENTENCES = "%1 %2";
constexpr const char* POT_FILE_EXTENSION = ".txt";
// Changing the byte limit stops the build until the too-large message, which states the limit, is
// brought in line.
static_assert(POT_FILE_BYTE_LIMIT == 102400, "MSG_POT_FILE_TOO_LARGE names the limit");

}  // namespace

void calibDlg::OnSavePots()
{
    // Only the volatile wipers from the table are saved.
    PotValues values;
    for (int pot = 0; pot < POT_COUNT; ++pot)
        values.wiper[pot] = m_pots.Volatile(pot);

    // A name typed without an extension gets ".txt", the pot values files' own.
    const auto chosen = m_prompts.ChooseFile(
        {FileDialogKind::Save, SAVE_POTS_TITLE, POT_FILE_FILTER, POT_FILE_EXTENSION});
    if (!chosen)
        return;
    const FileResult result = WritePotValuesFile(*chosen, values);
    switch (result.status) {
    case FileStatus::Ok:
        return;
    case FileStatus::NotRegular:
        return Context().Show(Filled(TWO_SENTENCES, {Tr(MSG_FILE_NOT_OPENED), Tr(MSG_NOT_A_REGULAR_FILE)}),
                              CAPTION_FILE_ERROR);
    case FileStatus::WriteError:
        return Context().Show(WithReason(Tr(MSG_POT_FILE_NOT_WRITTEN), result), CAPTION_FILE_ERROR);
    case FileStatus::PartlyWritten:
        return Context().Show(WithReason(Tr(MSG_POT_FILE_PARTLY_WRITTEN), result), CAPTION_FILE_ERROR);
    // Any other status, such as a failure to open, is shown with its reason.
    default:
        return Context().Show(WithReason(Tr(MSG_FILE_NOT_OPENED), result), CAPTION_FILE_ERROR);
    }
}

// The maps show what the device reports back, not the file's values.
void calibDlg::OnOpenPots()
{
    const auto chosen = m_prompts.ChooseFile(
        {FileDialogKind::Open, OPEN_POTS_TITLE, POT_FILE_FILTER, ""});
    if (!chosen)
        return;
    const PotValuesLoad load = ReadPotValuesFile(*chosen);
    switch (load.status.status) {
    case FileStatus::Ok:
        // Only a successfully read file reaches the loading below; every other status is reported
        // and nothing is sent.
        break;
    case FileStatus::CannotOpen:
        return Context().Show(WithReason(Tr(MSG_FILE_NOT_OPENED), load.status), CAPTION_FILE_ERROR);
    case FileStatus::NotRegular:
        // No reason is appended here, unlike the other failures.
        return Context().Show(MSG_NOT_A_REGULAR_FILE, CAPTION_FILE_ERROR);
    case FileStatus::TooLarge:
        return Context().Show(MSG_POT_FILE_TOO_LARGE, CAPTION_FILE_ERROR);
    default:
        return Context().Show(WithReason(Tr(MSG_POT_FILE_NOT_READ), load.status), CAPTION_FILE_ERROR);
    }
    // LoadPots works from the file's wipers; the cells are then redrawn from the table.
    m_commands->LoadPots(load.values.wiper);
    RefreshAllCells();
}
