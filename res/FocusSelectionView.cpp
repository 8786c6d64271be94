/*
 * Paints a list's selected rows like the other rows while the list lacks the focus. It repaints
 * the viewport on every focus change, so the highlight appears and disappears at once.
 */
#include "FocusSelectionView.h"

#include <QStyleOptionViewItem>

void FocusSelectionView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeView::initViewItemOption(option);
    if (hasFocus())
        return;
    // Selected rows are drawn like the others.
    option->palette.setBrush(QPalette::Highlight, option->palette.base());
    option->palette.setBrush(QPalette::HighlightedText, option->palette.text());
}

void FocusSelectionView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    viewport()->update();
}

void FocusSelectionView::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
}
