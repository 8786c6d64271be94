#include "AppIcon.h"

#include <QImageReader>
#include <QPixmap>

// Each size is read as the PNG it is, by Qt's own reader. Left to find a
// reader itself, Qt would load every image plugin it has (JPEG, GIF, ICO,
// SVG and their libraries) to ask each whether it reads PNG, which cost
// start-up several milliseconds.
QIcon ApplicationIcon()
{
    static constexpr int SIZES[] = {VERRIN_ICON_SIZES};
    QIcon icon;
    for (int size : SIZES) {
        QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/verrin.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
