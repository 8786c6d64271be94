#include "Logo.h"

#include <QImageReader>

QImage ReadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
