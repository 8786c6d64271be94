/*
 * Saves a chart drawing to disk, picking PNG or SVG from the file's extension. Both writers paint
 * with the same ChartPainter into a rectangle of the requested size in the palette's colours, then
 * report any failure as the operator-facing error text, with an empty string meaning the file was
 * saved.
 */
#include "ChartFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>
#include <QSvgGenerator>

#include "ChartPainter.h"
#include "OperatorText.h"

// Each file is written whole to a temporary one first, so a failure leaves
// no half drawing behind.
namespace {

QString PngFile(const QString& path, QSize size, const ChartScene& scene, const QPalette& palette)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage of a given size starts with undefined pixels, so it is filled before painting.
    image.fill(palette.color(QPalette::Window));
    {
        QPainter painter(&image);
        ChartPainter().Paint(painter, image.rect(), scene, palette);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image))
        return writer.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

QString SvgFile(const QString& path, QSize size, const ChartScene& scene, const QPalette& palette)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    // A view box equal to the size keeps one drawing unit per pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(ChartTitle(scene.fileName, *scene.timeline));
    generator.setDescription(QStringLiteral("Percent of each panel over one pass of the profile"));
    {
        QPainter painter(&generator);
        ChartPainter().Paint(painter, QRect(QPoint(0, 0), size), scene, palette);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace

ChartFormat ChartFormatOf(const QString& path)
{
    // Only the last suffix counts, in any case: chart.PNG is PNG, chart.svg.bak is Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return ChartFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ChartFormat::Svg;
    return ChartFormat::Unknown;
}

QString SaveChartFile(const QString& path, QSize size, const ChartScene& scene, const QPalette& palette)
{
    switch (ChartFormatOf(path)) {
    case ChartFormat::Png:
        return PngFile(path, size, scene, palette);
    case ChartFormat::Svg:
        return SvgFile(path, size, scene, palette);
    case ChartFormat::Unknown:
        break;
    }
    // An unknown extension writes nothing and returns this message.
    return QCoreApplication::translate(VERRIN_TEXT_CONTEXT,
                                       QT_TRANSLATE_NOOP("Verrin", "A chart is saved as .png or .svg."));
}
