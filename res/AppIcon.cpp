#include "AppIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Only the GUI thread reads or sets it.
std::shared_future<IconImages> g_images;

}  // namespace

// Each size is read as the PNG it is, by Qt's own reader. Left to find a
// reader itself, Qt would load every image plugin it has (JPEG, GIF, ICO,
// SVG and their libraries) to ask each whether it reads PNG, which cost
// start-up several milliseconds.
IconImages DecodeApplicationIcon()
{
    static constexpr int SIZES[] = {VERRIN_ICON_SIZES};
    IconImages images;
    for (int size : SIZES) {
        QImageReader reader(QStringLiteral(":/application-icon/%1x%1/apps/verrin.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull())
            continue;
        // In the format the window system takes a window's icon in: the
        // icon's pixmaps keep the images as they are (ApplicationIcon), and
        // the window shares them instead of converting each size.
        image.convertTo(QImage::Format_ARGB32);
        images.push_back(std::move(image));
    }
    return images;
}

void UseApplicationIconBeingDecoded(std::shared_future<IconImages> images)
{
    g_images = std::move(images);
}

QIcon ApplicationIcon()
{
    if (!g_images.valid())
        g_images = std::async(std::launch::deferred, DecodeApplicationIcon).share();
    QIcon icon;
    for (const QImage& image : g_images.get())
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    return icon;
}
