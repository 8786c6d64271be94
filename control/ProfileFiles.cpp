// Opening and saving the step list as a profile file.

#include "CVerrinDlg.h"
#include "ProfileFile.h"
#include "StepListModel.h"

namespace {

constexpr const char* PROFILE_FILTER = "Profiles (*.profile)|*.profile|All Files (*.*)|*.*||";
constexpr const char* PROFILE_EXTENSION = ".profile";
constexpr const char* MSG_FILE_NOT_FOUND = "File not found.";
constexpr const char* MSG_CANNOT_OPEN = "File could not be opened.";
constexpr const char* MSG_READ_FAILED = "The profile could not be read completely. The step list was left as it was.";
constexpr const char* MSG_WRITE_FAILED =
    "The profile could not be written completely. The file was left as it was.";

}  // namespace

// The list is replaced only by a file read in full; a running profile goes on
// with the new rows at its current step.
void CVerrinDlg::OpenProfile()
{
    const auto path =
        m_link.prompts.ChooseFile({FileDialogKind::Open, "Open Profile", PROFILE_FILTER, "", Owner()});
    if (path)
        OpenProfileFile(*path);
}

void CVerrinDlg::OpenProfileFile(const std::string& path)
{
    ProfileLoad load = ReadProfileFile(path);
    if (load.status != FileStatus::Ok) {
        const char* text = load.status == FileStatus::CannotOpen ? MSG_FILE_NOT_FOUND : MSG_READ_FAILED;
        m_link.prompts.ShowMessage({text, "", MessageIcon::None, Owner()});
        return;
    }
    OnBnClickedClearAll();
    m_stepListModel->Append(std::move(load.steps));
}

// The file is replaced all at once; on any failure the old file stays as it was.
void CVerrinDlg::SaveProfile()
{
    const auto chosen = m_link.prompts.ChooseFile(
        {FileDialogKind::Save, "Save Profile", PROFILE_FILTER, PROFILE_EXTENSION, Owner()});
    if (!chosen)
        return;
    const FileStatus status = WriteProfileFile(*chosen, m_stepListModel->Steps());
    if (status == FileStatus::Ok)
        return;
    const char* text = status == FileStatus::CannotOpen ? MSG_CANNOT_OPEN : MSG_WRITE_FAILED;
    m_link.prompts.ShowMessage({text, "", MessageIcon::None, Owner()});
}
