/*
 * A window beside the main one that holds a ProfileChartView and a save button, and feeds the view
 * from the step model's signals. Any change to the rows goes through `FollowSteps`, which marks
 * the steps stale and then reads the selection and the run again. The run cursor moves on a timer
 * that `FollowRun` starts while a run is going and stops when it is not. The geometry is read from
 * QSettings when the window is built and written back when it is destroyed. Saving goes through
 * the prompts' file dialog and `SaveChartFile`.
 */
#include "ProfileChartWindow.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "ChartFile.h"
#include "OperatorText.h"
#include "Prompts.h"

namespace {

constexpr const char* WINDOW_TITLE = QT_TRANSLATE_NOOP("Verrin", "Profile Chart");
constexpr const char* SAVE_BUTTON = QT_TRANSLATE_NOOP("Verrin", "Save Chart…");
constexpr const char* SAVE_TITLE = QT_TRANSLATE_NOOP("Verrin", "Save Chart");
constexpr const char* SAVE_FILTER = QT_TRANSLATE_NOOP("Verrin", "PNG Image (*.png)|*.png|SVG Drawing (*.svg)|*.svg||");
constexpr const char* SAVE_EXTENSION = ".png";
constexpr const char* MSG_NOT_SAVED = QT_TRANSLATE_NOOP("Verrin", "The chart could not be saved. %1");
constexpr const char* GEOMETRY_KEY = "ProfileChart/geometry";

QSettings Settings()
{
    // The same user-scope store is opened for reading and writing the geometry.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "verrin", "verrin");
}

}  // namespace

ProfileChartWindow::ProfileChartWindow(ChartSources sources, QWidget* parent)
    : QWidget(parent, Qt::Window), m_sources(std::move(sources))
{
    setObjectName("profileChartWindow");
    setWindowTitle(QCoreApplication::translate(VERRIN_TEXT_CONTEXT, WINDOW_TITLE));
    m_view = new ProfileChartView(m_sources.steps, m_sources.fileName, m_sources.panels, this);
    auto* save = new QPushButton(QCoreApplication::translate(VERRIN_TEXT_CONTEXT, SAVE_BUTTON), this);
    save->setObjectName("saveChart");
    save->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    // On a first start the key is empty, `restoreGeometry` fails, and the window takes its size
    // hint.
    if (!restoreGeometry(Settings().value(GEOMETRY_KEY).toByteArray()))
        resize(sizeHint());

    connect(save, &QPushButton::clicked, this, &ProfileChartWindow::SaveChartAs);
    connect(m_view, &ProfileChartView::StepClicked, this, &ProfileChartWindow::SelectStep);
    QAbstractItemModel* model = m_sources.model;
    connect(model, &QAbstractItemModel::rowsInserted, this, &ProfileChartWindow::FollowSteps);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ProfileChartWindow::FollowSteps);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ProfileChartWindow::FollowSteps);
    connect(model, &QAbstractItemModel::modelReset, this, &ProfileChartWindow::FollowSteps);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ProfileChartWindow::FollowSteps);
    // The running row's mark changes the font alone: the run moved on, the steps did not.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Only a change limited to exactly the font role is taken as the run mark moving.
                // An empty role list, which means every role, counts as changed steps.
                if (roles != QList<int>{Qt::FontRole})
                    FollowSteps();
                FollowRun();
            });
    if (m_sources.selection)
        connect(m_sources.selection, &QItemSelectionModel::selectionChanged, this,
                &ProfileChartWindow::FollowSelection);
    connect(&m_cursorTimer, &QTimer::timeout, this, &ProfileChartWindow::FollowRun);
    m_cursorTimer.setInterval(CURSOR_INTERVAL_MS);
    // Takes up the selection and any run already going when the window opens.
    FollowSelection();
    FollowRun();
}

// Also when the main window goes first and takes this one with it.
ProfileChartWindow::~ProfileChartWindow()
{
    Settings().setValue(GEOMETRY_KEY, saveGeometry());
}

void ProfileChartWindow::FollowSteps()
{
    // This must come before `FollowRun`: `FollowRun` reads the timeline through `Scene()`, and
    // marking the steps stale first makes it rebuild from the new rows.
    m_view->StepsChanged();
    // Rows that come and go move the selection without a word from it.
    FollowSelection();
    FollowRun();
}

void ProfileChartWindow::FollowSelection()
{
    std::vector<std::pair<int, int>> ranges;
    if (m_sources.selection)
        for (const QItemSelectionRange& range : m_sources.selection->selection())
            ranges.emplace_back(range.top(), range.bottom());
    m_view->SetSelectedRows(std::move(ranges));
}

// During a run the cursor moves on at every tick of its own timer; the
// moment comes from the run's clock, so it is where the runner is.
void ProfileChartWindow::FollowRun()
{
    // Without a run source, a default RunPosition reads as not running.
    const RunPosition run = m_sources.run ? m_sources.run() : RunPosition{};
    if (!run.running) {
        m_cursorTimer.stop();
        m_view->SetRun(-1, std::nullopt);
        return;
    }
    const ChartScene scene = m_view->Scene();
    // `RunSeconds` keeps the cursor inside the running step, so a late run holds at the step's
    // end. Building the scene also rebuilds a stale timeline.
    m_view->SetRun(run.step, RunSeconds(*scene.timeline, run.step, run.intoStepUs, run.paused));
    // The timer is started only when idle, so calling it at every tick does not restart its
    // interval.
    if (!m_cursorTimer.isActive())
        m_cursorTimer.start();
}

void ProfileChartWindow::SelectStep(int row)
{
    if (!m_sources.selection || !m_sources.model)
        return;
    const QModelIndex index = m_sources.model->index(row, 0);
    // Replaces the selection with the whole clicked row and makes it current. The resulting
    // `selectionChanged` comes back through `FollowSelection` to shade the row.
    m_sources.selection->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows | QItemSelectionModel::Current);
}

QString ProfileChartWindow::SaveChart(const QString& path)
{
    // Uses the view's current size, so the file matches what the window shows.
    return SaveChartFile(path, m_view->size(), m_view->Scene(), m_view->palette());
}

void ProfileChartWindow::SaveChartAs()
{
    if (!m_sources.prompts)
        return;
    const WindowRef owner = static_cast<const QWidget*>(this);
    const auto path =
        m_sources.prompts->ChooseFile({FileDialogKind::Save, SAVE_TITLE, SAVE_FILTER, SAVE_EXTENSION, owner});
    if (!path)
        return;
    const QString failure = SaveChart(QString::fromStdString(*path));
    // An empty string means the file was written; anything else is the reason it was not, shown in
    // the message.
    if (!failure.isEmpty())
        m_sources.prompts->ShowMessage(
            {Filled(Tr(MSG_NOT_SAVED), {failure.toStdString()}), "", MessageIcon::None, owner});
}
