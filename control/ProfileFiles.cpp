// Opening and saving the step list as a profile file.

#include <new>

#include "CVerrinDlg.h"
#include "FileMessages.h"
#include "ProfileFile.h"
#include "StepListModel.h"

namespace {

constexpr const char* PROFILE_FILTER = "Profiles (*.profile)|*.profile|All Files (*.*)|*.*||";
constexpr const char* PROFILE_EXTENSION = ".profile";
constexpr const char* MSG_FILE_NOT_FOUND = "File not found.";
constexpr const char* MSG_TOO_LARGE =
    "The file is larger than 64 MiB, the most a profile can hold (2,796,202 steps). The step list was left as it was.";
constexpr const char* MSG_OUT_OF_MEMORY =
    "There is not enough memory to open the profile. The step list was left as it was.";
constexpr const char* MSG_PROFILE_READ_FAILED = "The profile could not be read completely. The step list was left as it was.";
constexpr const char* MSG_WRITE_FAILED =
    "The profile could not be written completely. The file was left as it was.";
constexpr const char* MSG_PARTLY_WRITTEN = "The profile could not be written completely.";

std::string OpenFailure(const FileResult& result)
{
    switch (result.status) {
    case FileStatus::NotRegular:
        return MSG_NOT_A_REGULAR_FILE;
    case FileStatus::TooLarge:
        return MSG_TOO_LARGE;
    case FileStatus::OutOfMemory:
        return WithReason(MSG_OUT_OF_MEMORY, result);
    case FileStatus::ReadError:
        return WithReason(MSG_PROFILE_READ_FAILED, result);
    default:
        return WithReason(MSG_FILE_NOT_FOUND, result);
    }
}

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
// with the new rows at its current step. Running out of memory anywhere on
// the way is a failure like any other: the list stays as it was.
void CVerrinDlg::OpenProfile()
{
    const auto path =
        m_link.prompts.ChooseFile({FileDialogKind::Open, "Open Profile", PROFILE_FILTER, "", Owner()});
    if (path)
        OpenProfileFile(*path);
}

void CVerrinDlg::OpenProfileFile(const std::string& path)
{
    ProfileLoad load;
    try {
        load = ReadProfileFile(path);
    } catch (const std::bad_alloc&) {
        load.status = {FileStatus::OutOfMemory, ENOMEM};
    }
    if (load.status.status != FileStatus::Ok) {
        m_link.prompts.ShowMessage({OpenFailure(load.status), "", MessageIcon::None, Owner()});
        return;
    }
    OnBnClickedClearAll();
    m_stepListModel->Append(std::move(load.steps));
    m_savedRevision = m_stepListModel->Revision();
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
        return;
    }
    m_link.prompts.ShowMessage({SaveFailure(status), "", MessageIcon::None, Owner()});
}
