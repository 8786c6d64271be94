// Opening and saving the step list as a profile file.

#include <filesystem>

#include "CVerrinDlg.h"
#include "FileMessages.h"
#include "ProfileFile.h"
#include "ProfileOpening.h"
#include "ProfileShape.h"
#include "StepListModel.h"

namespace {

constexpr const char* PROFILE_FILTER = "Profiles (*.profile)|*.profile|All Files (*.*)|*.*||";
constexpr const char* PROFILE_EXTENSION = ".profile";
constexpr const char* MSG_WRITE_FAILED =
    "The profile could not be written completely. The file was left as it was.";
constexpr const char* MSG_PARTLY_WRITTEN = "The profile could not be written completely.";

std::string SaveFailure(const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return std::string(MSG_FILE_NOT_OPENED) + " " + MSG_NOT_A_REGULAR_FILE;
    case FileStatus::WriteError:
        return WithReason(MSG_WRITE_FAILED, result);
    case FileStatus::PartlyWritten:
        return WithReason(MSG_PARTLY_WRITTEN, result);
    default:
        return WithReason(MSG_FILE_NOT_OPENED, result);
    }
}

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
    if (!LooksLikeProfile(path) &&
        !m_link.prompts.AskYesNo({MSG_LOAD_NON_PROFILE, "", MessageIcon::None, Owner()}))
        return;
    const FileResult result = LoadProfile(path);
    if (result.status != FileStatus::Ok)
        m_link.prompts.ShowMessage({ProfileOpenFailure(result), "", MessageIcon::None, Owner()});
}

FileResult CVerrinDlg::LoadProfile(const std::string& path)
{
    ProfileLoad load = LoadProfileSteps(path);
    if (load.status.status != FileStatus::Ok)
        return load.status;
    OnBnClickedClearAll();
    m_stepListModel->Append(std::move(load.steps));
    m_savedRevision = m_stepListModel->Revision();
    m_profileName = std::filesystem::path(path).filename().string();
    return {};
}

bool CVerrinDlg::HasUnsavedSteps() const
{
    return m_stepListModel != nullptr && m_stepListModel->Revision() != m_savedRevision;
}

// Saving keeps the file's owner, permissions and links; a failure says why.
void CVerrinDlg::SaveProfile()
{
    const auto chosen = m_link.prompts.ChooseFile(
        {FileDialogKind::Save, "Save Profile", PROFILE_FILTER, PROFILE_EXTENSION, Owner()});
    if (!chosen)
        return;
    const FileResult status = WriteProfileFile(*chosen, m_stepListModel->Steps());
    if (status.status == FileStatus::Ok) {
        m_savedRevision = m_stepListModel->Revision();
        m_profileName = std::filesystem::path(*chosen).filename().string();
        return;
    }
    m_link.prompts.ShowMessage({SaveFailure(status), "", MessageIcon::None, Owner()});
}
