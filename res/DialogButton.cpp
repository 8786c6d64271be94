#include "DialogButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ReadableColours.h"

void DialogButton::SetMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

void DialogButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isEnabled() && (isChecked() || m_marked)) {
        const ColourPair pair = ReadablePair(option.palette.color(QPalette::Highlight),
                                             option.palette.color(QPalette::HighlightedText));
        option.palette.setColor(QPalette::Button, pair.background);
        option.palette.setColor(QPalette::ButtonText, pair.text);
    }
    painter.drawControl(QStyle::CE_PushButton, option);

    // Styles draw the focus frame only after keyboard navigation, and some
    // (Fusion) draw it much as they mark the default button. A dotted line in
    // the caption's colour inside the edge is unlike either mark, so the
    // operator tells the focused button from the one Enter presses.
    if (hasFocus()) {
        const QRect inside = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.setPen(QPen(option.palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
    }
}
