/*
 * A widget that builds a ChartScene from its step source, its selection and its run state, and
 * hands that scene to a ChartPainter. The timeline is rebuilt lazily, whenever `StepsChanged` has
 * marked it stale or the step count no longer matches. A click inside the plot's height is turned
 * into seconds and then into a step, which is emitted as `StepClicked`. The setters only store
 * their values and schedule a repaint.
 */
#include "ProfileChartView.h"

#include <QMouseEvent>
#include <QPainter>

ProfileChartView::ProfileChartView(StepSource steps, NameSource fileName, int panels, QWidget* parent)
    : QWidget(parent), m_steps(std::move(steps)), m_fileName(std::move(fileName)), m_panels(panels)
{
    setObjectName("profileChart");
    // Qt does not clear the background first, so the painter must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

void ProfileChartView::StepsChanged()
{
    m_stale = true;
    update();
}

void ProfileChartView::SetSelectedRows(std::vector<std::pair<int, int>> ranges)
{
    m_selectedRows = std::move(ranges);
    update();
}

void ProfileChartView::SetRun(int runningStep, std::optional<double> cursorSeconds)
{
    // The window calls this at every cursor tick, so an unchanged run skips the repaint.
    if (runningStep == m_runningStep && cursorSeconds == m_cursorSeconds)
        return;
    m_runningStep = runningStep;
    m_cursorSeconds = cursorSeconds;
    update();
}

// A list that changed without a word (or before the word arrived) is laid
// out again too: the chart never reads past the steps there are.
const ProfileTimeline& ProfileChartView::Timeline()
{
    const std::span<const ProfileStep> steps = m_steps();
    if (m_stale || m_timeline.StepCount() != static_cast<int>(steps.size())) {
        m_timeline.Rebuild(steps);
        m_stale = false;
    }
    return m_timeline;
}

ChartScene ProfileChartView::Scene()
{
    ChartScene scene;
    // `Timeline()` brings the layout up to date with the current steps before the scene takes
    // them.
    scene.timeline = &Timeline();
    scene.steps = m_steps();
    scene.panels = m_panels;
    scene.fileName = m_fileName ? m_fileName() : QString();
    scene.selectedRows = m_selectedRows;
    scene.runningStep = m_runningStep;
    scene.cursorSeconds = m_cursorSeconds;
    return scene;
}

QRect ProfileChartView::Plot() const
{
    return PlotArea(rect(), fontMetrics());
}

QSize ProfileChartView::sizeHint() const
{
    return {760, 420};
}

void ProfileChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.Paint(painter, rect(), Scene(), palette());
}

void ProfileChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QRect plot = Plot();
    const QPointF at = event->position();
    // A click above or below the plot is ignored. A moment outside the pass gets -1 from `StepAt`
    // and emits nothing.
    if (at.y() < plot.top() || at.y() > plot.bottom())
        return;
    const ProfileTimeline& timeline = Timeline();
    const int step = timeline.StepAt(SecondsAtX(plot, timeline.TotalSeconds(), at.x()));
    if (step >= 0)
        emit StepClicked(step);
}
