#pragma once

#include <cstdint>

#include <QColor>
#include <QRect>
#include <QString>

#include "ChartScene.h"
#include "PixelColumns.h"

class QFontMetrics;
class QPainter;
class QPalette;

// The colour of panel 0..3 (A..D): Okabe and Ito's orange, sky blue, bluish
// green and reddish purple, told apart with every common colour-vision
// deficiency and bright enough on a dark background as on a light one.
QColor PanelColour(int panel);

// "ramp.profile — 0:12:30, 42 steps"
QString ChartTitle(const QString& fileName, const ProfileTimeline& timeline);

// The rectangle of `bounds` that the steps are plotted in, the axes'
// labels, the title and the legend around it.
QRect PlotArea(const QRect& bounds, const QFontMetrics& metrics);

// Where a moment of the pass lies across the plot, and back.
double XOfSeconds(const QRect& plot, std::int64_t totalSeconds, double seconds);
double SecondsAtX(const QRect& plot, std::int64_t totalSeconds, double x);
double YOfPercent(const QRect& plot, double percent);

// Draws a chart of a profile onto any painter: a widget, an image or an SVG
// file. A profile with more steps than the plot has pixels across is drawn
// from its pixel columns, which are kept until the steps or the width change,
// so a moving run cursor does not reduce the profile again.
class ChartPainter {
public:
    void Paint(QPainter& painter, const QRect& bounds, const ChartScene& scene, const QPalette& palette);

private:
    const PixelColumns& Columns(const ChartScene& scene, int width);

    PixelColumns m_columns;
    std::uint64_t m_generation = 0;
    const ProfileTimeline* m_timeline = nullptr;
};
