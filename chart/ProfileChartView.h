#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QWidget>

#include "ChartPainter.h"
#include "ChartScene.h"
#include "ProfileTimeline.h"

// The chart of a profile as a widget: it draws the steps it is given, the
// shading and the run cursor it is told of, and reports a click on a step.
// The steps are read through `steps` whenever the chart is told they changed.
class ProfileChartView : public QWidget {
    Q_OBJECT
public:
    using StepSource = std::function<std::span<const ProfileStep>()>;
    using NameSource = std::function<QString()>;

    ProfileChartView(StepSource steps, NameSource fileName, int panels, QWidget* parent = nullptr);

    // The steps changed: they are laid out again before the next drawing.
    void StepsChanged();
    void SetSelectedRows(std::vector<std::pair<int, int>> ranges);
    // The step a run is at and where its cursor stands; -1 and nothing when idle.
    void SetRun(int runningStep, std::optional<double> cursorSeconds);

    // What the chart shows now, for drawing it elsewhere too.
    ChartScene Scene();
    QRect Plot() const;
    int RunningStep() const { return m_runningStep; }
    std::optional<double> CursorSeconds() const { return m_cursorSeconds; }

    QSize sizeHint() const override;

signals:
    void StepClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const ProfileTimeline& Timeline();

    StepSource m_steps;
    NameSource m_fileName;
    int m_panels;
    ProfileTimeline m_timeline;
    bool m_stale = true;
    std::vector<std::pair<int, int>> m_selectedRows;
    int m_runningStep = -1;
    std::optional<double> m_cursorSeconds;
    ChartPainter m_painter;
};
