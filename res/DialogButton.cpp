#include "DialogButton.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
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

    // Styles draw the frame only after keyboard navigation; a default button
    // with the focus would otherwise look the same as without it.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        focus.backgroundColor = option.palette.color(QPalette::Button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
