#pragma once

#include <QStyledItemDelegate>

#include "Prompts.h"

// Edits one value of a step in its cell: a box for the duration and the
// percents, a check box for the pause. Enter commits, Escape drops the edit.
// A value that is no whole number or out of range is refused with a message
// that names the range, and the cell keeps its value.
class StepCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StepCellDelegate(IPrompts& prompts, WindowRef owner, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    IPrompts& m_prompts;
    WindowRef m_owner;
};
