// Opening and saving the step list as a profile file.

#include "CVerrinDlg.h"
#include "ProfileFile.h"
#include "ProfileMessages.h"
#include "StepListModel.h"

namespace {

constexpr const char* PROFILE_FILTER = "Profiles (*.profile)|*.profile|All Files (*.*)|*.*||";
constexpr const char* PROFILE_EXTENSION = ".profile";
constexpr const char* MSG_CANNOT_OPEN = "File could not be opened.";
constexpr const char* MSG_WRITE_FAILED =
    "The profile could not be written completely. The file was left as it was.";

}  // namespace

// The list is replaced only by a file read in full; a running profile goes on
// with the new rows at its current step.
void CVerrinDlg::OpenProfile()
{
    const auto path =
        m_link.prompts.ChooseFile({FileDialogKind::Open, "Open Profile", PROFILE_FILTER, "", Owner()});
    if (!path)
        return;
    const FileStatus status = LoadProfile(*path);
    if (status != FileStatus::Ok)
        m_link.prompts.ShowMessage({ProfileOpenFailureText(status), "", MessageIcon::None, Owner()});
}

FileStatus CVerrinDlg::LoadProfile(const std::string& path)
{
    ProfileLoad load = ReadProfileFile(path);
    if (load.status != FileStatus::Ok)
        return load.status;
    OnBnClickedClearAll();
    m_stepListModel->Append(std::move(load.steps));
    return FileStatus::Ok;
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
