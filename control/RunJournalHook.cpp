// The main window's run journals: the recorder between the runner and the
// window, the menu entry that shows the folder, and what the bus and the
// badge are told.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>

#include "CVerrinDlg.h"
#include "JournalFolder.h"
#include "Translated.h"

namespace {

constexpr const char* RUN_JOURNALS_ENTRY = QT_TRANSLATE_NOOP("Verrin", "Show Run Journals");

}  // namespace

RunRecorder& CVerrinDlg::Recorder()
{
    if (!m_recorder) {
        if (m_journalFolder.empty())
            m_journalFolder = DefaultJournalFolder();
        IRunListener& window = *this;
        m_recorder = std::make_unique<RunRecorder>(window, *m_timers, m_panels, m_journalFolder);
        m_recorder->OnChange([this] {
            ShowSimulationBadge(m_selectedReror);
            if (m_runListener)
                m_runListener->LightChanged();
        });
    }
    return *m_recorder;
}

std::string CVerrinDlg::JournalPath() const
{
    return m_recorder ? m_recorder->Path() : std::string();
}

std::string CVerrinDlg::JournalProblem() const
{
    return m_recorder ? m_recorder->Problem() : std::string();
}

void CVerrinDlg::AddRunJournalsEntry()
{
    if (!m_systemMenu)
        return;
    QAction* entry = m_systemMenu->addAction(Translated(RUN_JOURNALS_ENTRY));
    entry->setObjectName("runJournalsEntry");
    connect(entry, &QAction::triggered, this, [this] { ShowRunJournals(); });
}

// The desktop's file manager shows the folder, made first if no run has
// written to it yet.
void CVerrinDlg::ShowRunJournals()
{
    const QString folder =
        QString::fromStdString(m_journalFolder.empty() ? DefaultJournalFolder() : m_journalFolder);
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
