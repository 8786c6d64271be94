// Drawing the profile chart of 100,000 and 1,000,000 steps into a 1200 x 600
// image, per frame, against two floors measured in the same run: the chart of
// an empty profile (axes, labels, title: what every frame costs) and one
// plain one-pixel line per panel through every pixel column (the least any
// drawing of the visible columns costs).
//
// Frames measured:
//  - after a change: the steps laid out again, reduced to columns and drawn
//    (what an edit, Open or a new width costs);
//  - during a run: the columns kept, the cursor moved (what the 50 ms cursor
//    timer costs).
// Also the memory the chart takes beside the profile, by the C library's count.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include "ChartPainter.h"
#include "ProfileTimeline.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr QSize IMAGE_SIZE(1200, 600);
constexpr int ROUNDS = 15;

template <typename Work>
double MedianMs(Work work)
{
    std::vector<double> times;
    for (int round = 0; round < ROUNDS; ++round) {
        const SteadyClock::time_point start = SteadyClock::now();
        work(round);
        times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<ProfileStep> BigProfile(int count)
{
    std::vector<ProfileStep> steps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        steps[static_cast<std::size_t>(i)] = {1 + i % 60, i % 101, (i * 7) % 101, (i * 13) % 101, 100 - i % 101,
                                              static_cast<std::uint8_t>(i % 97 == 0), {}};
    return steps;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

struct Frames {
    double afterChange;
    double duringRun;
    double memoryRatio;
};

Frames Measure(const std::vector<ProfileStep>& steps, QImage& image, const QPalette& palette)
{
    ProfileTimeline timeline;
    ChartScene scene;
    scene.steps = steps;
    scene.timeline = &timeline;
    Frames frames{};
    frames.afterChange = MedianMs([&](int) {
        timeline.Rebuild(steps);
        ChartPainter chart;
        QPainter painter(&image);
        chart.Paint(painter, image.rect(), scene, palette);
    });

    const std::size_t before = HeapInUse();
    ChartPainter kept;
    {
        QPainter painter(&image);
        kept.Paint(painter, image.rect(), scene, palette);
    }
    frames.memoryRatio = static_cast<double>(HeapInUse() - before + (steps.size() + 1) * sizeof(std::int64_t)) /
                         static_cast<double>(steps.size() * sizeof(ProfileStep));

    frames.duringRun = MedianMs([&](int round) {
        scene.runningStep = round;
        scene.cursorSeconds = static_cast<double>(timeline.StartOf(round));
        QPainter painter(&image);
        kept.Paint(painter, image.rect(), scene, palette);
    });
    return frames;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImage image(IMAGE_SIZE, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette;

    ProfileTimeline empty;
    ChartScene emptyScene;
    emptyScene.timeline = &empty;
    const double emptyFloor = MedianMs([&](int) {
        QPainter painter(&image);
        ChartPainter().Paint(painter, image.rect(), emptyScene, palette);
    });

    QPolygonF line;
    for (int column = 0; column < IMAGE_SIZE.width(); ++column)
        line << QPointF(column + 0.5, (column * 7) % IMAGE_SIZE.height());
    const double polylineFloor = MedianMs([&](int) {
        QPainter painter(&image);
        for (int panel = 0; panel < 4; ++panel) {
            painter.setPen(QPen(PanelColour(panel), 1));
            painter.drawPolyline(line);
        }
    });

    std::printf("chart %dx%d, median of %d frames\n", IMAGE_SIZE.width(), IMAGE_SIZE.height(), ROUNDS);
    std::printf("floor: empty chart %.2f ms; 4 polylines of %lld points %.2f ms\n", emptyFloor,
                static_cast<long long>(line.size()), polylineFloor);
    bool withinGoals = true;
    for (const auto& [count, goalMs] : {std::pair(100'000, 50.0), std::pair(1'000'000, 200.0)}) {
        const std::vector<ProfileStep> steps = BigProfile(count);
        const Frames frames = Measure(steps, image, palette);
        std::printf("%7d steps: after a change %.2f ms (%.1fx empty chart, %.1fx polylines; goal < %.0f ms), "
                    "during a run %.2f ms (%.1fx empty chart, %.1fx polylines); chart memory %.2fx the profile's\n",
                    count, frames.afterChange, frames.afterChange / emptyFloor, frames.afterChange / polylineFloor,
                    goalMs, frames.duringRun, frames.duringRun / emptyFloor, frames.duringRun / polylineFloor,
                    frames.memoryRatio);
        withinGoals = withinGoals && frames.afterChange < goalMs && frames.memoryRatio < 2;
    }
    return withinGoals ? 0 : 1;
}
