// The chart window beside the main window: opened from the menu or Ctrl+G,
// following the step list, its selection and a run on the fake clock.

#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "ChartPicture.h"
#include "ProfileChartWindow.h"
#include "ProfileFile.h"
#include "ProfileRig.h"
#include "ProfileRun.h"

namespace {

class ChartWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.Open();
        for (const StepEntry& step : STEPS)
            rig.Add(step);
    }

    // As the operator does, with the focus in the step list.
    ProfileChartWindow* OpenChart()
    {
        QApplication::setActiveWindow(rig.window.get());
        rig.List()->setFocus();
        QTest::keyClick(rig.List(), Qt::Key_G, Qt::ControlModifier);
        return rig.window->ProfileChart();
    }

    ChartScene Scene() { return rig.window->ProfileChart()->View()->Scene(); }

    // The cursor, once the chart's own timer has had the chance to move it.
    bool CursorReaches(double seconds)
    {
        return QTest::qWaitFor(
            [&] {
                const auto cursor = rig.window->ProfileChart()->View()->CursorSeconds();
                return cursor && std::abs(*cursor - seconds) < 1e-6;
            },
            2000);
    }

    static constexpr StepEntry STEPS[] = {{10, 40, 0, 0, 0, false}, {20, 80, 10, 0, 0, false}};
    ProfileRig rig;
};

TEST_F(ChartWindow, CtrlGAndTheWindowMenuOpenOneChartAtATime)
{
    ProfileChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr) << "Ctrl+G";
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), "Profile Chart");
    EXPECT_FALSE(chart->isModal());

    auto* menu = rig.window->findChild<QMenu*>("systemMenu");
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Profile Chart")
            entry = action;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+G"));
    entry->trigger();
    EXPECT_EQ(rig.window->ProfileChart(), chart);
    EXPECT_EQ(rig.window->findChildren<ProfileChartWindow*>().size(), 1);

    chart->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.window->ProfileChart(), nullptr);
    entry->trigger();
    EXPECT_NE(rig.window->ProfileChart(), nullptr);
}

// Add, remove, Open and Clear All each show in the chart at once.
TEST_F(ChartWindow, FollowsTheStepList)
{
    ProfileChartWindow* chart = OpenChart();
    EXPECT_EQ(Scene().timeline->TotalSeconds(), 30);

    rig.Add({30, 70, 0, 0, 0, true});
    EXPECT_EQ(Scene().timeline->TotalSeconds(), 60);
    // The new step shows at its percent in the drawing.
    const QImage image = chart->View()->grab().toImage();
    const QRect plot = chart->View()->Plot();
    const int x = static_cast<int>(XOfSeconds(plot, 60, 45));
    const QColor a = PanelColour(0);
    int found = -1;
    for (int y = plot.top(); y <= plot.bottom() && found < 0; ++y)
        if (Near(image.pixelColor(x, y), a))
            found = y;
    EXPECT_NEAR(found, YOfPercent(plot, 70), 4);

    rig.ClickRow(0);
    rig.Click(IDC_REMOVE_STEP);
    EXPECT_EQ(Scene().timeline->TotalSeconds(), 50);
    EXPECT_EQ(Scene().timeline->StepCount(), 2);

    QTemporaryDir folder;
    const std::string path = folder.filePath("ramp.profile").toStdString();
    const std::vector<ProfileStep> file = {Step(5, 1), Step(6, 2), Step(7, 3)};
    ASSERT_EQ(WriteProfileFile(path, file).status, FileStatus::Ok);
    ASSERT_EQ(rig.window->LoadProfile(path).status, FileStatus::Ok);
    EXPECT_EQ(Scene().timeline->TotalSeconds(), 18);
    EXPECT_EQ(Scene().fileName, "ramp.profile");

    rig.Click(IDC_CLEAR_ALL);
    EXPECT_EQ(Scene().timeline->StepCount(), 0);
}

// Rows selected in the list are shaded in the chart; a click on the chart
// selects that step in the list, as a click on its row would.
TEST_F(ChartWindow, SelectionGoesBothWays)
{
    rig.Add({5, 10, 0, 0, 0, false});
    ProfileChartWindow* chart = OpenChart();
    rig.ClickRow(1);
    EXPECT_EQ(Scene().selectedRows, (std::vector<std::pair<int, int>>{{1, 1}}));

    const QRect plot = chart->View()->Plot();
    const QPoint onLastStep(static_cast<int>(XOfSeconds(plot, 35, 32.5)), plot.center().y());
    QTest::mouseClick(chart->View(), Qt::LeftButton, Qt::NoModifier, onLastStep);
    const QItemSelectionModel* selection = rig.List()->selectionModel();
    EXPECT_TRUE(selection->isRowSelected(2));
    EXPECT_FALSE(selection->isRowSelected(1));
    EXPECT_TRUE(rig.window->StepSelected());
    EXPECT_EQ(rig.window->SelectionMark(), 2);
    EXPECT_EQ(Scene().selectedRows, (std::vector<std::pair<int, int>>{{2, 2}}));

    // Remove Step now takes the step clicked on the chart.
    rig.Click(IDC_REMOVE_STEP);
    EXPECT_EQ(rig.Rows(), 2);
    EXPECT_EQ(Scene().timeline->TotalSeconds(), 30);
}

// The cursor stands where the run is on the runner's clock, held at the end
// of a paused step; Run Forever starts the pass again; Stop takes it away.
TEST_F(ChartWindow, CursorFollowsTheRunOnItsClock)
{
    ProfileChartWindow* chart = OpenChart();
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_EQ(chart->View()->RunningStep(), 0);
    rig.timers.Advance(2500);
    EXPECT_TRUE(CursorReaches(2.5));

    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    rig.timers.Advance(5000);
    EXPECT_TRUE(CursorReaches(15));
    EXPECT_EQ(chart->View()->RunningStep(), 1);

    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    rig.timers.Advance(1000);
    EXPECT_TRUE(CursorReaches(1)) << "one pass: the second round starts at the left again";
    EXPECT_EQ(chart->View()->RunningStep(), 0);

    rig.Click(IDC_RUN_FOREVER);
    EXPECT_FALSE(chart->View()->CursorSeconds().has_value());
    EXPECT_EQ(chart->View()->RunningStep(), -1);
}

TEST_F(ChartWindow, SizeAndPlaceAreRememberedBetweenOpenings)
{
    ProfileChartWindow* chart = OpenChart();
    chart->setGeometry(70, 90, 530, 340);
    const QRect placed = chart->geometry();
    chart->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.window.reset();

    rig.Open();
    EXPECT_EQ(OpenChart()->geometry(), placed);
}

// "Save Chart…" writes what the window shows, PNG or SVG by the name given;
// a file that cannot be written is reported.
TEST_F(ChartWindow, SaveChartWritesPngOrSvg)
{
    ProfileChartWindow* chart = OpenChart();
    QTemporaryDir folder;
    rig.prompts.fileAnswers = {folder.filePath("shot").toStdString(), folder.filePath("shot.svg").toStdString(),
                               folder.filePath("missing/shot.png").toStdString()};
    auto* save = chart->findChild<QPushButton*>("saveChart");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save Chart…");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(QImage(folder.filePath("shot.png")).size(), chart->View()->size());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(QSvgRenderer(folder.filePath("shot.svg")).isValid());
    ASSERT_TRUE(rig.prompts.messages.empty());
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(rig.prompts.messages.size(), 1U);
    EXPECT_TRUE(rig.prompts.messages[0].text.starts_with("The chart could not be saved. "))
        << rig.prompts.messages[0].text;
    EXPECT_EQ(rig.prompts.dialogs.at(0).title, "Save Chart");
}

}  // namespace
