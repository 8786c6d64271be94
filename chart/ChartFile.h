#pragma once

#include <QSize>
#include <QString>

#include "ChartScene.h"

class QPalette;

enum class ChartFormat { Png, Svg, Unknown };

// The format a file name asks for by its extension, in any case.
ChartFormat ChartFormatOf(const QString& path);

// Draws the chart at `size` into a PNG or SVG file, as the path's extension
// says. Returns an empty string on success, otherwise why it failed, in the
// words the operator reads.
QString SaveChartFile(const QString& path, QSize size, const ChartScene& scene, const QPalette& palette);
