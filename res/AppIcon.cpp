#include "AppIcon.h"

QIcon ApplicationIcon()
{
    static constexpr int SIZES[] = {16, 32, 48, 64, 128, 256};
    QIcon icon;
    for (int size : SIZES)
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/verrin.png").arg(size), QSize(size, size));
    return icon;
}
