#include "AppIcon.h"

QIcon ApplicationIcon()
{
    static constexpr int SIZES[] = {VERRIN_ICON_SIZES};
    QIcon icon;
    for (int size : SIZES)
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/verrin.png").arg(size), QSize(size, size));
    return icon;
}
