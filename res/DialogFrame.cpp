#include "DialogFrame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include "Mnemonics.h"

namespace {

constexpr int TITLE_INDENT = 6;
constexpr int TITLE_PADDING = 2;

// The control within the frame's line that the focus goes to: the chosen
// one of a group of exclusive buttons, else the first in the focus chain.
QWidget* ControlToFocus(const QWidget& frame)
{
    QWidget* dialog = frame.parentWidget();
    if (!dialog)
        return nullptr;
    QWidget* first = nullptr;
    for (QWidget* control = dialog->nextInFocusChain(); control != dialog; control = control->nextInFocusChain()) {
        if (!frame.geometry().contains(control->geometry()) || !control->isVisibleTo(dialog) ||
            !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isChecked())
            return button;
        if (!first)
            first = control;
    }
    return first;
}

}  // namespace

bool DialogFrame::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QGroupBox::event(event);
    if (QWidget* control = ControlToFocus(*this))
        control->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// An etched line in the palette's shades; the title, if any, interrupts it.
void DialogFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const bool titled = !title().isEmpty();
    const QRect line = rect().adjusted(0, titled ? metrics.height() / 2 : 0, 0, 0);
    const QRect titleRect(TITLE_INDENT, 0, metrics.horizontalAdvance(ShownCaption(title())) + 2 * TITLE_PADDING,
                          metrics.height());

    painter.save();
    if (titled)
        painter.setClipRegion(QRegion(rect()).subtracted(titleRect));
    qDrawShadeRect(&painter, line, palette(), true, 1, 0);
    painter.restore();
    if (titled)
        style()->drawItemText(&painter, titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                              QPalette::WindowText);
}
