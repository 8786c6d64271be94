// Opening and saving the step list as a profile file.

#include <filesystem>

#include "CVerrinDlg.h"
#include "ProfileFileMessage.h"
#include "ProfileFile.h"
#include "ProfileOpening.h"
#include "ProfileShape.h"
#include "StepListModel.h"
#include "WindowTitle.h"

namespace {

// Pairs of description and pattern separated by bars, ending in two bars.
constexpr const char* PROFILE_FILTER =
    QT_TRANSLATE_NOOP("Verrin", "Profiles (*.profile)|*.profile|Profiles as CSV (*.csv)|*.csv|All Files (*.*)|*.*||");
constexpr const char* OPEN_PROFILE_TITLE = QT_TRANSLATE_NOOP("Verrin", "Open Profile");
constexpr const char* SAVE_PROFILE_TITLE = QT_TRANSLATE_NOOP("Verrin", "Save Profile");
constexpr const char* PROFILE_EXTENSION = ".profile";

}  // namespace

// The list is replaced only by a file read in full; a running profile goes on
// with the new rows at its current step.
void CVerrinDlg::OpenProfile()
{
    const auto path =
        m_link.prompts.ChooseFile({FileDialogKind::Open, OPEN_PROFILE_TITLE, PROFILE_FILTER, "", Owner()});
    // Nothing happens when ChooseFile returns no path.
    if (path)
        OpenProfileFile(*path);
}

void CVerrinDlg::OpenProfileFile(const std::string& path)
{
    // A file that does not look like a profile is read only if the operator answers yes.
    if (!LooksLikeProfile(path) &&
        !m_link.prompts.AskYesNo({MSG_LOAD_NON_PROFILE, "", MessageIcon::None, Owner()}))
        return;
    const FileResult result = LoadProfile(path);
    // A load that succeeds shows nothing; any other status becomes an error box naming the file
    // and its folder.
    if (result.status == FileStatus::Ok)
        return;
    const ProfileFileMessage box = MessageAboutProfileFile(ProfileFileAction::Open, path, result, Owner());
    m_link.prompts.ShowMessage(box.message, box.details);
}

FileResult CVerrinDlg::LoadProfile(const std::string& path)
{
    // Reads the steps first, then hands them to the overload that applies them.
    return LoadProfile(path, LoadProfileSteps(path));
}

FileResult CVerrinDlg::LoadProfile(const std::string& path, ProfileLoad load)
{
    // On failure the list and entry boxes are left as they were.
    if (load.status.status != FileStatus::Ok)
        return load.status;
    ResetEntryBoxes();
    // The document keeps the absolute path, so a relative argument still names the same file
    // later.
    m_document.Replace(std::move(load.steps), std::filesystem::absolute(path).string());
    return {};
}

bool CVerrinDlg::HasUnsavedSteps() const
{
    return m_document.Modified();
}

// Saving keeps the file's owner, permissions and links; a failure says why.
void CVerrinDlg::SaveProfile()
{
    const auto chosen = m_link.prompts.ChooseFile(
        {FileDialogKind::Save, SAVE_PROFILE_TITLE, PROFILE_FILTER, PROFILE_EXTENSION, Owner()});
    if (!chosen)
        return;
    // Only a complete save marks the document saved under its absolute path; otherwise the
    // modified flag stays.
    const FileResult status = SaveProfileSteps(*chosen, m_document.Steps());
    if (status.status == FileStatus::Ok) {
        m_document.MarkSaved(std::filesystem::absolute(*chosen).string());
        return;
    }
    const ProfileFileMessage box = MessageAboutProfileFile(ProfileFileAction::Save, *chosen, status, Owner());
    m_link.prompts.ShowMessage(box.message, box.details);
}

void CVerrinDlg::FollowProfileInTitle()
{
    // Each change to the step list redraws the title, so the unsaved mark follows edits.
    connect(m_stepListModel, &StepListModel::CommandsChanged, this, [this] { ShowTitle(); });
}

void CVerrinDlg::ShowTitle()
{
    setWindowTitle(MainWindowTitle(m_document.Path(), HasUnsavedSteps()));
}
