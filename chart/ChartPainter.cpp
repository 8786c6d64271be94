/*
 * Draws the profile chart into a rectangle: PlotArea carves the plot out of the bounds from the
 * font's metrics, XOfSeconds and YOfPercent map times and percents onto it, and Paint layers
 * shading, the percent grid, one stepped line per panel, the time axis, pause marks, the cursor,
 * the title and the legend. With more steps than pixel columns the lines come from a per-column
 * reduction that ChartPainter caches between paints.
 */
#include "ChartPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include "OperatorText.h"
#include "ProfileRun.h"
#include "TimeAxis.h"

namespace {

constexpr int MARGIN = 8;
constexpr int GAP = 4;
constexpr int TICK_LENGTH = 4;
// Also the height of the band under the time axis that PlotArea and DrawTimeAxis reserve for pause
// marks.
constexpr int PAUSE_MARK_HEIGHT = 7;
constexpr int LINE_WIDTH = 2;
// Panel A's line is the widest and lies at the bottom, D's the narrowest on
// top: where panels share a percent their lines show as nested stripes.
constexpr std::array<double, 4> PANEL_LINE_WIDTHS = {6.0, 4.5, 3.0, 1.8};
constexpr int LEGEND_SWATCH = 18;
constexpr int PERCENT_STEP = 25;
constexpr const char* PANEL_NAMES[] = {"A", "B", "C", "D"};
// Measured, not shown: the widest a time label is taken to be, for tick spacing and the right
// margin.
constexpr const char* WIDEST_TIME_LABEL = "00:00:00";
constexpr const char* PAUSE_LEGEND = QT_TRANSLATE_NOOP("Verrin", "pause");
constexpr const char* PERCENT_LABEL = QT_TRANSLATE_NOOP("Verrin", "%1 %");

constexpr std::array<QRgb, 4> PANEL_COLOURS = {0xE69F00, 0x56B4E9, 0x009E73, 0xCC79A7};

// A text drawn in the chart, in the operator's language where the chart is
// shown in the window; verrinctl draws it in English.
QString Shown(const char* text)
{
    // VERRIN_TEXT_CONTEXT selects the translation context; without a loaded translation the
    // English text comes back.
    return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text);
}

int TitleTop(const QRect& bounds)
{
    return bounds.top() + MARGIN;
}

int LegendTop(const QRect& bounds, const QFontMetrics& metrics)
{
    return TitleTop(bounds) + metrics.height() + GAP;
}

QColor Translucent(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// A small triangle with its tip on the time axis, pointing up at the moment.
QPolygonF PauseMark(double x, double axisY)
{
    // Half the base is 0.6 × 7 = 4.2 pixels, so the triangle is 8.4 wide and 7 high, below the
    // axis.
    const double half = PAUSE_MARK_HEIGHT * 0.6;
    return QPolygonF({QPointF(x, axisY), QPointF(x - half, axisY + PAUSE_MARK_HEIGHT),
                      QPointF(x + half, axisY + PAUSE_MARK_HEIGHT)});
}

// Each step as a flat bar over its own time, joined to the next by an
// upright one, all as thick as the panel's line. Rectangles rather than a
// stroked polyline: the raster engine strokes a wide line that zigzags over
// a thousand steps in more than a second, and fills the same rectangles in
// a millisecond or two.
QList<QRectF> ExactBars(const ChartScene& scene, const QRect& plot, int panel, double width)
{
    const ProfileTimeline& timeline = *scene.timeline;
    const std::int64_t total = timeline.TotalSeconds();
    QList<QRectF> bars;
    bars.reserve(static_cast<qsizetype>(scene.steps.size()) * 2);
    double before = 0;
    for (int step = 0; step < timeline.StepCount(); ++step) {
        const double y = YOfPercent(plot, StepPercent(scene.steps[static_cast<std::size_t>(step)], panel));
        const double left = XOfSeconds(plot, total, static_cast<double>(timeline.StartOf(step)));
        const double right = XOfSeconds(plot, total, static_cast<double>(timeline.EndOf(step)));
        // Steps at one percent make one bar: seams between bars would show.
        if (step > 0 && y == before) {
            bars.last().setRight(right);
            continue;
        }
        if (step > 0)
            bars << QRectF(left - width / 2, std::min(y, before) - width / 2, width, std::abs(y - before) + width);
        bars << QRectF(left, y - width / 2, right - left, width);
        before = y;
    }
    return bars;
}

// Each pixel column as one upright bar from its lowest percent to its
// highest, reaching to where the column before left off, as thick as the
// panel's line. Whole-pixel bars, not a wide polyline: stroking thousands of
// segments that double back on themselves costs the raster engine seconds,
// while whole-pixel rectangles of one colour are filled row by row, the
// wider the cheaper; neighbouring columns that reach alike make one bar.
QList<QRect> ColumnBars(const PixelColumns& columns, const QRect& plot, int panel, double width)
{
    QList<QRect> bars;
    bars.reserve(columns.columns);
    // Seeded with column 0's first percent, so the first column joins nothing before it.
    std::uint8_t before = columns.At(panel, 0).first;
    for (int column = 0; column < columns.columns; ++column) {
        const ColumnPercents& cell = columns.At(panel, column);
        // Each column also reaches to the last percent of the column before, joining jumps between
        // columns; floor and ceil round the bar outward to whole pixels.
        const int top = static_cast<int>(std::floor(YOfPercent(plot, std::max(cell.high, before)) - width / 2));
        const int bottom = static_cast<int>(std::ceil(YOfPercent(plot, std::min(cell.low, before)) + width / 2));
        const QRect bar(plot.left() + column, top, 1, bottom - top);
        // Same top and bottom as the previous run: that run grows one pixel to the right instead
        // of starting a new bar.
        if (!bars.isEmpty() && bars.last().top() == bar.top() && bars.last().bottom() == bar.bottom())
            bars.last().setRight(bar.right());
        else
            bars << bar;
        before = cell.last;
    }
    return bars;
}

// The span of steps first..last across the plot, at least `minimum` pixels wide.
QRectF StepSpan(const ChartScene& scene, const QRect& plot, int first, int last, double minimum)
{
    const ProfileTimeline& timeline = *scene.timeline;
    const std::int64_t total = timeline.TotalSeconds();
    const double left = XOfSeconds(plot, total, static_cast<double>(timeline.StartOf(first)));
    const double right = XOfSeconds(plot, total, static_cast<double>(timeline.EndOf(last)));
    // The minimum keeps a step shorter than a pixel visible.
    return QRectF(left, plot.top(), std::max(right - left, minimum), plot.height());
}

void DrawShading(QPainter& painter, const ChartScene& scene, const QRect& plot, const QPalette& palette)
{
    const int count = scene.timeline->StepCount();
    for (auto [first, last] : scene.selectedRows) {
        // Selected ranges are clipped to the existing steps; one wholly outside is skipped.
        first = std::max(first, 0);
        last = std::min(last, count - 1);
        if (first <= last)
            painter.fillRect(StepSpan(scene, plot, first, last, 1), Translucent(palette.color(QPalette::Highlight), 80));
    }
    if (scene.runningStep >= 0 && scene.runningStep < count)
        painter.fillRect(StepSpan(scene, plot, scene.runningStep, scene.runningStep, 2),
                         QBrush(Translucent(palette.color(QPalette::WindowText), 90), Qt::BDiagPattern));
}

void DrawPercentAxis(QPainter& painter, const QRect& plot, const QPalette& palette)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int percent = 0; percent <= 100; percent += PERCENT_STEP) {
        const double y = YOfPercent(plot, percent);
        painter.setPen(QPen(Translucent(palette.color(QPalette::WindowText), 40), 1));
        // QRect's right() is its last pixel column, so +1 reaches the far edge of the plot.
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + 1, y));
        painter.setPen(palette.color(QPalette::WindowText));
        const QString label = Shown(PERCENT_LABEL).arg(percent);
        // Each label is right-aligned GAP pixels left of the plot and roughly centred on its line.
        painter.drawText(QPointF(plot.left() - GAP - metrics.horizontalAdvance(label), y + metrics.ascent() / 2.0 - 1),
                         label);
    }
}

void DrawTimeAxis(QPainter& painter, const QRect& plot, std::int64_t total, const QPalette& palette)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // TickInterval is given the total seconds, the plot width and the pixels one label needs with
    // room around it.
    const std::int64_t interval =
        TickInterval(total, plot.width(), metrics.horizontalAdvance(WIDEST_TIME_LABEL) + 3 * MARGIN);
    const double axisY = plot.bottom() + 1;
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1));
    painter.drawLine(QPointF(plot.left(), axisY), QPointF(plot.right() + 1, axisY));
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), axisY));
    for (std::int64_t at = 0; at <= total; at += interval) {
        const double x = XOfSeconds(plot, std::max<std::int64_t>(total, 1), static_cast<double>(at));
        painter.drawLine(QPointF(x, axisY), QPointF(x, axisY + TICK_LENGTH));
        const QString label = QString::fromStdString(ClockText(at));
        // Labels are centred under their ticks, below the band kept for pause marks.
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2.0,
                                 axisY + PAUSE_MARK_HEIGHT + GAP + metrics.ascent()),
                         label);
    }
}

void DrawPauseMarks(QPainter& painter, const ChartScene& scene, const QRect& plot, const PixelColumns* columns,
                    const QPalette& palette)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::WindowText));
    const double axisY = plot.bottom() + 1;
    // Reduced drawing puts the marks by pixel column from the precomputed pause flags; otherwise
    // each step that pauses after it gets one at its end time.
    if (columns) {
        for (int column = 0; column <= columns->columns; ++column)
            if (columns->pauses[static_cast<std::size_t>(column)])
                painter.drawPolygon(PauseMark(plot.left() + column, axisY));
        return;
    }
    const ProfileTimeline& timeline = *scene.timeline;
    for (int step = 0; step < timeline.StepCount(); ++step)
        if (PausesAfter(scene.steps[static_cast<std::size_t>(step)]))
            painter.drawPolygon(PauseMark(
                XOfSeconds(plot, timeline.TotalSeconds(), static_cast<double>(timeline.EndOf(step))), axisY));
}

void DrawCursor(QPainter& painter, const ChartScene& scene, const QRect& plot, const QPalette& palette)
{
    if (!scene.cursorSeconds)
        return;
    const double x = XOfSeconds(plot, scene.timeline->TotalSeconds(), *scene.cursorSeconds);
    painter.setPen(QPen(palette.color(QPalette::WindowText), LINE_WIDTH));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 1));
}

void DrawTitleAndLegend(QPainter& painter, const QRect& bounds, const ChartScene& scene, const QPalette& palette)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(palette.color(QPalette::WindowText));
    QFont bold = painter.font();
    bold.setBold(true);
    // Save and restore keep the bold font to the title, so the legend text is regular.
    painter.save();
    painter.setFont(bold);
    painter.drawText(QPointF(bounds.left() + MARGIN, TitleTop(bounds) + metrics.ascent()),
                     ChartTitle(scene.fileName, *scene.timeline));
    painter.restore();

    const double middle = LegendTop(bounds, metrics) + metrics.height() / 2.0;
    const double baseline = LegendTop(bounds, metrics) + metrics.ascent();
    double x = bounds.left() + MARGIN;
    for (int panel = 0; panel < scene.panels; ++panel) {
        // Flat caps make each swatch exactly LEGEND_SWATCH pixels long at the panel's own line
        // width.
        painter.setPen(QPen(PanelColour(panel), PANEL_LINE_WIDTHS[static_cast<std::size_t>(panel)], Qt::SolidLine,
                            Qt::FlatCap));
        painter.drawLine(QPointF(x, middle), QPointF(x + LEGEND_SWATCH, middle));
        x += LEGEND_SWATCH + GAP;
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QPointF(x, baseline), PANEL_NAMES[panel]);
        x += metrics.horizontalAdvance(PANEL_NAMES[panel]) + 3 * MARGIN;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::WindowText));
    // Tip at middle − 3.5 and base at middle + 3.5, so the legend's triangle is centred on the
    // line.
    painter.drawPolygon(PauseMark(x + PAUSE_MARK_HEIGHT, middle - PAUSE_MARK_HEIGHT / 2.0));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(QPointF(x + 2 * PAUSE_MARK_HEIGHT + GAP, baseline), Shown(PAUSE_LEGEND));
}

}  // namespace

QColor PanelColour(int panel)
{
    // Out-of-range panels are clamped: below 0 takes panel A's colour, above 3 takes D's.
    return QColor(PANEL_COLOURS[static_cast<std::size_t>(std::clamp(panel, 0, 3))]);
}

QString ChartTitle(const QString& fileName, const ProfileTimeline& timeline)
{
    const QString name = fileName.isEmpty() ? Shown(QT_TRANSLATE_NOOP("Verrin", "Unsaved profile")) : fileName;
    const int steps = timeline.StepCount();
    // Exactly one step takes the singular form; zero and two or more take the plural.
    const char* title = steps == 1 ? QT_TRANSLATE_NOOP("Verrin", "%1 — %2, %3 step")
                                   : QT_TRANSLATE_NOOP("Verrin", "%1 — %2, %3 steps");
    return Shown(title).arg(name, QString::fromStdString(ClockText(timeline.TotalSeconds())), QString::number(steps));
}

QRect PlotArea(const QRect& bounds, const QFontMetrics& metrics)
{
    // Half a text line above the plot leaves room for the 100 % label, which is centred on the top
    // grid line.
    const int top = LegendTop(bounds, metrics) + metrics.height() + GAP + metrics.height() / 2;
    const int left = bounds.left() + MARGIN + metrics.horizontalAdvance(Shown(PERCENT_LABEL).arg(100)) + GAP;
    // Half the widest time label fits past the plot, where the last tick's centred label reaches.
    const int right = bounds.right() - MARGIN - metrics.horizontalAdvance(WIDEST_TIME_LABEL) / 2;
    const int bottom = bounds.bottom() - MARGIN - metrics.height() - PAUSE_MARK_HEIGHT - GAP;
    // Too small bounds still give a plot at least two pixels wide and high, since the corners are
    // inclusive.
    return QRect(QPoint(left, top), QPoint(std::max(right, left + 1), std::max(bottom, top + 1)));
}

double XOfSeconds(const QRect& plot, std::int64_t totalSeconds, double seconds)
{
    if (totalSeconds <= 0)
        return plot.left();
    // Example: plot left 100 and width 600, total 3600 s: 900 s maps to 100 + 0.25 × 600 = 250.
    return plot.left() + seconds / static_cast<double>(totalSeconds) * plot.width();
}

double SecondsAtX(const QRect& plot, std::int64_t totalSeconds, double x)
{
    return (x - plot.left()) / plot.width() * static_cast<double>(totalSeconds);
}

double YOfPercent(const QRect& plot, double percent)
{
    // 100 % is the plot's top row and 0 % the row just below its last; with top 20 and height 200,
    // 25 % maps to 20 + 200 − 50 = 170.
    return plot.top() + plot.height() - percent / 100.0 * plot.height();
}

const PixelColumns& ChartPainter::Columns(const ChartScene& scene, int width)
{
    // The cached reduction is rebuilt when the timeline object, its generation, the column count
    // or the panel count differs from the last build; otherwise the same columns are returned.
    if (m_timeline != scene.timeline || m_generation != scene.timeline->Generation() || m_columns.columns != width ||
        m_columns.panels != scene.panels) {
        m_columns = ReduceToColumns(scene.steps, *scene.timeline, scene.panels, width);
        m_timeline = scene.timeline;
        m_generation = scene.timeline->Generation();
    }
    return m_columns;
}

void ChartPainter::Paint(QPainter& painter, const QRect& bounds, const ChartScene& scene, const QPalette& palette)
{
    painter.save();
    painter.fillRect(bounds, palette.color(QPalette::Window));
    const QRect plot = PlotArea(bounds, painter.fontMetrics());
    painter.fillRect(plot, palette.color(QPalette::Base));
    // Shading and grid are drawn without antialiasing, on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);

    DrawShading(painter, scene, plot, palette);
    DrawPercentAxis(painter, plot, palette);

    // More steps than pixels: one column per pixel carries them all.
    const bool reduce = scene.timeline->StepCount() > plot.width();
    // Example: 1000 steps on a 600-pixel plot are reduced; 500 steps are drawn exactly. In exact
    // mode columns stays null, which DrawPauseMarks reads as the choice.
    const PixelColumns* columns = reduce ? &Columns(scene, plot.width()) : nullptr;
    // Column bars lie on whole pixels and are drawn without antialiasing; exact bars fall between
    // pixels and are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, !reduce);
    for (int panel = 0; panel < scene.panels; ++panel) {
        const double width = PANEL_LINE_WIDTHS[static_cast<std::size_t>(panel)];
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelColour(panel));
        if (reduce)
            painter.drawRects(ColumnBars(*columns, plot, panel, width));
        else
            painter.drawRects(ExactBars(scene, plot, panel, width));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawTimeAxis(painter, plot, scene.timeline->TotalSeconds(), palette);
    DrawPauseMarks(painter, scene, plot, columns, palette);
    DrawCursor(painter, scene, plot, palette);
    DrawTitleAndLegend(painter, bounds, scene, palette);
    painter.restore();
}
