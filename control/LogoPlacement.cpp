/*
 * Fits the logo into the room above a badge it would overlap.
 */
#include "LogoPlacement.h"

namespace {

// Keeps the logo's lower edge off the badge's.
constexpr int GAP = 2;

}  // namespace

QRect LogoRect(QSize picture, QPoint corner, const QRect& shownBadge)
{
    const QRect natural(corner, picture);
    if (shownBadge.isNull() || !natural.intersects(shownBadge))
        return natural;
    const int room = shownBadge.top() - GAP - corner.y();
    if (room <= 0)
        return {};
    // Corner y 10, badge top 60: room 48, so a 100 × 80 logo becomes 60 × 48.
    return QRect(corner, picture.scaled(picture.width(), room, Qt::KeepAspectRatio));
}
