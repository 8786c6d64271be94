#pragma once

#include <QTreeView>

// A report list that shows its selection only while it has the focus, as the
// list controls of the templates do; the selection itself stays.
class FocusSelectionView : public QTreeView {
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
