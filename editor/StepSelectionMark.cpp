/*
 * Keeps the mark row and the selected flag from two sources. The view's selection signals set them
 * when the selection changes. The model's row signals shift or drop the row as rows are inserted,
 * removed or reset.
 */
#include "StepSelectionMark.h"

#include <QItemSelectionModel>
#include <QTreeView>

StepSelectionMark::StepSelectionMark(QTreeView& list) : QObject(&list), m_list(list)
{
    connect(m_list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // Rows moving under an unchanged selection report no change at all.
                if (selected.isEmpty() && deselected.isEmpty())
                    return;
                // A change that only deselects keeps the mark and clears the flag.
                if (!selected.isEmpty())
                    Follow();
                SetStepSelected(!selected.isEmpty());
            });
    const QAbstractItemModel* model = m_list.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // For example, mark 4 with rows 2–3 inserted becomes 6.
        if (m_row >= first)
            m_row += last - first + 1;
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // For example, with rows 2–3 removed, mark 5 becomes 3, and mark 3 becomes -1.
        if (m_row > last)
            m_row -= last - first + 1;
        else if (m_row >= first)
            m_row = -1;
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_row = -1; });
}

// The row clicked, or for a selection made otherwise the last row it took in.
void StepSelectionMark::Follow()
{
    const QItemSelectionModel* selection = m_list.selectionModel();
    const QModelIndex current = selection->currentIndex();
    // The current index wins only while its row is still selected.
    if (current.isValid() && selection->isRowSelected(current.row())) {
        m_row = current.row();
        return;
    }
    const QModelIndexList selectedRows = selection->selectedRows();
    if (!selectedRows.isEmpty())
        m_row = selectedRows.last().row();
}
