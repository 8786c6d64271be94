#include "DialogFrame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

constexpr int TITLE_INDENT = 6;
constexpr int TITLE_PADDING = 2;

}  // namespace

// An etched line in the palette's shades; the title, if any, interrupts it.
void DialogFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const bool titled = !title().isEmpty();
    const QRect line = rect().adjusted(0, titled ? metrics.height() / 2 : 0, 0, 0);
    const QRect titleRect(TITLE_INDENT, 0, metrics.horizontalAdvance(title()) + 2 * TITLE_PADDING, metrics.height());

    painter.save();
    if (titled)
        painter.setClipRegion(QRegion(rect()).subtracted(titleRect));
    qDrawShadeRect(&painter, line, palette(), true, 1, 0);
    painter.restore();
    if (titled)
        style()->drawItemText(&painter, titleRect, Qt::AlignCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
}
