/*
 * Renders a chart off-screen so tests can check it pixel by pixel. ChartPicture rebuilds a
 * timeline from the steps, fills a ChartScene that points at that timeline, and paints into an
 * ARGB image with a fixed palette. It keeps the plot rectangle so that X and Y can turn seconds
 * and percents into pixel positions. RowsOf and Near then find where a colour appears in a column,
 * within a tolerance.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPalette>

#include "ChartPainter.h"
#include "ProfileStep.h"
#include "ProfileTimeline.h"
#include "Steps.h"

// Fixed colours keep the pixel checks independent of the system palette. Only these four roles are
// set; every other role keeps QPalette's default.
inline QPalette ChartPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(QRgb(0x2b2b2b)) : QColor(QRgb(0xefefef)));
    palette.setColor(QPalette::Base, dark ? QColor(QRgb(0x1e1e1e)) : QColor(QRgb(0xffffff)));
    palette.setColor(QPalette::WindowText, dark ? QColor(QRgb(0xe0e0e0)) : QColor(QRgb(0x000000)));
    palette.setColor(QPalette::Highlight, dark ? QColor(QRgb(0x2a82da)) : QColor(QRgb(0x3070c0)));
    return palette;
}

// Compares each RGB channel separately and ignores alpha. For example, (100,100,100) against
// (130,140,60) passes at 40: the channels differ by 30, 40 and 40.
inline bool Near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A chart drawn into an image, with where its plot lies.
struct ChartPicture {
    std::vector<ProfileStep> steps;
    ProfileTimeline timeline;
    QImage image;
    QRect plot;
    QPalette palette;

    ChartPicture(std::vector<ProfileStep> steps_, int panels = 4, std::vector<std::pair<int, int>> selected = {},
                 int running = -1, std::optional<double> cursor = std::nullopt, bool dark = false,
                 QSize size = {640, 360})
        : steps(std::move(steps_)), image(size, QImage::Format_ARGB32), palette(ChartPalette(dark))
    {
        // The timeline must be rebuilt before the scene takes its address, and it must outlive the
        // painting below.
        timeline.Rebuild(steps);
        ChartScene scene;
        scene.steps = steps;
        scene.timeline = &timeline;
        scene.panels = panels;
        scene.fileName = "test.profile";
        scene.selectedRows = std::move(selected);
        scene.runningStep = running;
        scene.cursorSeconds = cursor;
        QPainter painter(&image);
        // The plot is taken from the same painter's font metrics and the whole image rectangle,
        // and the tests read pixels against it.
        plot = PlotArea(image.rect(), painter.fontMetrics());
        ChartPainter().Paint(painter, image.rect(), scene, palette);
    }

    // The cast truncates the fractional pixel position.
    int X(double seconds) const { return static_cast<int>(XOfSeconds(plot, timeline.TotalSeconds(), seconds)); }
    int Y(double percent) const { return static_cast<int>(YOfPercent(plot, percent)); }
    // QRect::bottom is the last row inside the plot, so the axis row is the first row below it.
    int AxisY() const { return plot.bottom() + 1; }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    // The rows of column x, over the plot and a little beyond, in a colour.
    std::vector<int> RowsOf(int x, QColor colour) const
    {
        std::vector<int> rows;
        // Scans five rows past each edge and yields rows in ascending order, so front() is the
        // topmost match.
        for (int y = plot.top() - 5; y <= plot.bottom() + 5; ++y)
            if (Near(At(x, y), colour))
                rows.push_back(y);
        return rows;
    }
};
