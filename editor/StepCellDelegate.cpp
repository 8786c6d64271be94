/*
 * Edits the cells of the step list. The Pause column gets a check box and every other column a
 * line edit. setEditorData loads the cell's EditRole number, and setModelData reads it back. Only
 * a value that ReadStepValue accepts reaches the model; a refused value posts its message instead.
 */
#include "StepCellDelegate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "OperatorText.h"
#include "ProfileDocument.h"
#include "StepTable.h"

namespace {

bool IsPause(const QModelIndex& index)
{
    return static_cast<StepField>(index.column()) == StepField::Pause;
}

}  // namespace

StepCellDelegate::StepCellDelegate(IPrompts& prompts, WindowRef owner, QObject* parent)
    : QStyledItemDelegate(parent), m_prompts(prompts), m_owner(owner)
{
}

QWidget* StepCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (IsPause(index)) {
        auto* box = new QCheckBox(parent);
        // Without its own background the box would let the cell's drawing show through beneath it.
        box->setAutoFillBackground(true);
        return box;
    }
    return new QLineEdit(parent);
}

void StepCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const qlonglong value = index.data(Qt::EditRole).toLongLong();
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        box->setChecked(value != 0);
    else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(QString::number(value));
        // Everything is selected so that typing replaces the old number rather than adding to it.
        line->selectAll();
    }
}

// The message waits until the editor is gone: a box opened while it closes
// would take its focus and have it commit a second time.
void StepCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    std::int64_t value = 0;
    if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        value = box->isChecked() ? 1 : 0;
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto field = static_cast<StepField>(index.column());
        // The column's translated heading names the field in any refusal message.
        const std::string problem = ReadStepValue(line->text().toStdString(), Tr(FieldHeading(field)), field, value);
        if (!problem.empty()) {
            // problem is captured by value because the local string is gone once the timer fires.
            // With this as context, the call is dropped if the delegate is destroyed first.
            QTimer::singleShot(0, this, [this, problem] {
                m_prompts.ShowMessage({problem, "", MessageIcon::Exclamation, m_owner});
            });
            // Returning before setData leaves the model, and so the cell, unchanged.
            return;
        }
    }
    model->setData(index, QVariant::fromValue(static_cast<qlonglong>(value)), Qt::EditRole);
}
