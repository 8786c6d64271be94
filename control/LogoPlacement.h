#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the logo is drawn: at its natural size from its corner, unless the
// shown badge would cover it; then scaled down, keeping its proportions, to
// the room above the badge.
QRect LogoRect(QSize picture, QPoint corner, const QRect& shownBadge);
