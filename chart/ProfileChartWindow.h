#pragma once

#include <cstdint>
#include <functional>

#include <QTimer>
#include <QWidget>

#include "ProfileChartView.h"

class IPrompts;
class QAbstractItemModel;
class QItemSelectionModel;

// Where a run stands, on the clock of the timers that drive it.
struct RunPosition {
    bool running = false;
    bool paused = false;  // the running step's time is up and the run waits for the operator
    int step = 0;
    std::int64_t intoStepUs = 0;  // since the step was due
};

// What the chart window follows: the step list (its model and selection),
// the steps themselves, the run and the profile's file name.
struct ChartSources {
    QAbstractItemModel* model = nullptr;
    QItemSelectionModel* selection = nullptr;
    ProfileChartView::StepSource steps;
    std::function<RunPosition()> run;
    ProfileChartView::NameSource fileName;
    int panels = 4;
    IPrompts* prompts = nullptr;  // the file dialog of Save Chart and its failure message
};

// "Profile Chart": a window beside the main one with the chart of the step
// list. It redraws as the list changes, shades the rows selected in it,
// follows a run with a cursor, and selects the step clicked on the chart in
// the list. Its size and place are kept between starts.
class ProfileChartWindow : public QWidget {
    Q_OBJECT
public:
    // How often the cursor moves on during a run.
    static constexpr int CURSOR_INTERVAL_MS = 50;

    ProfileChartWindow(ChartSources sources, QWidget* parent = nullptr);
    ~ProfileChartWindow() override;

    ProfileChartView* View() const { return m_view; }
    // Draws what the window shows into a PNG or SVG file; an empty string on
    // success, otherwise why not.
    QString SaveChart(const QString& path);
    // "Save Chart…": asks for the file, and says so when it cannot be written.
    void SaveChartAs();
    // Reads where the run stands and moves the cursor there.
    void FollowRun();

private:
    void FollowSteps();
    void FollowSelection();
    void SelectStep(int row);

    ChartSources m_sources;
    ProfileChartView* m_view = nullptr;
    QTimer m_cursorTimer;
};
