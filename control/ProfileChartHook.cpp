// The main window's way to the profile chart: its menu entry and shortcut,
// and what the chart follows.

#include <filesystem>

#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "CVerrinDlg.h"
#include "ProfileChartWindow.h"
#include "ProfileRun.h"
#include "StepListModel.h"
#include "Translated.h"

namespace {

constexpr const char* PROFILE_CHART_ENTRY = QT_TRANSLATE_NOOP("Verrin", "Profile Chart");

}  // namespace

void CVerrinDlg::AddProfileChartEntry()
{
    auto* entry = new QAction(Translated(PROFILE_CHART_ENTRY), this);
    entry->setObjectName("profileChartEntry");
    entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(entry, &QAction::triggered, this, [this] { ShowProfileChart(); });
    addAction(entry);
    if (m_systemMenu)
        m_systemMenu->addAction(entry);
}

// One chart at a time: asked again, the open one comes to the front.
void CVerrinDlg::ShowProfileChart()
{
    if (!m_chartWindow) {
        ChartSources sources;
        sources.model = m_stepListModel;
        sources.selection = m_stepList->selectionModel();
        sources.steps = [this] { return m_document.Steps(); };
        sources.run = [this] {
            if (!ProfileRunning())
                return RunPosition{};
            // A running step removed from the list has no place on the chart.
            return RunPosition{true, m_runner->Paused(), m_document.RunningRow(),
                               m_timers->NowUs() - m_runner->StepDueUs()};
        };
        sources.fileName = [this] {
            return QString::fromStdString(std::filesystem::path(m_document.Path()).filename().string());
        };
        sources.panels = DrivenPanels(m_panels[0].m_deviceCount);
        sources.prompts = &m_link.prompts;
        m_chartWindow = new ProfileChartWindow(std::move(sources), this);
        m_chartWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

ProfileChartWindow* CVerrinDlg::ProfileChart() const
{
    return m_chartWindow;
}
