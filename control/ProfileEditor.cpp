// The profile editor of the main window: adding, removing and clearing steps,
// and the selection the editor works on.

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "BusyScope.h"
#include "CVerrinDlg.h"
#include "ResourceIds.h"
#include "StepListEditor.h"
#include "StepListModel.h"

void CVerrinDlg::BindProfileControls()
{
    connect(m_controls.Get<QPushButton>(IDC_ADD), &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    connect(m_controls.Get<QPushButton>(IDC_REMOVE_STEP), &QPushButton::clicked, this,
            [this] { OnBnClickedRemoveStep(); });
    connect(m_controls.Get<QPushButton>(IDC_CLEAR_ALL), &QPushButton::clicked, this,
            [this] { OnBnClickedClearAll(); });
    // Files and the first step of a run may take a while.
    connect(m_controls.Get<QPushButton>(IDC_OPEN), &QPushButton::clicked, this, WhileBusy([this] { OpenProfile(); }));
    connect(m_controls.Get<QPushButton>(IDC_SAVE), &QPushButton::clicked, this, WhileBusy([this] { SaveProfile(); }));
    connect(m_runOnce, &QPushButton::clicked, this, WhileBusy([this](bool ticked) { OnBnClickedRunOnce(ticked); }));
    connect(m_runForeverButton, &QPushButton::clicked, this,
            WhileBusy([this](bool ticked) { OnBnClickedRunForever(ticked); }));
}

// The list reports every change of its selection; the selection mark follows
// the rows as they move.
void CVerrinDlg::BindStepList()
{
    connect(m_stepList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // Rows moving under an unchanged selection report no change at all.
                if (selected.isEmpty() && deselected.isEmpty())
                    return;
                if (!selected.isEmpty())
                    FollowSelectionMark();
                OnStepSelectionChanged(!selected.isEmpty());
            });
    connect(m_stepListModel, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_selectionMark >= first)
            m_selectionMark += last - first + 1;
    });
    connect(m_stepListModel, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (m_selectionMark > last)
            m_selectionMark -= last - first + 1;
        else if (m_selectionMark >= first)
            m_selectionMark = -1;
    });
    connect(m_stepListModel, &QAbstractItemModel::modelReset, this, [this] { m_selectionMark = -1; });
    connect(m_stepListEditor, &StepListEditor::RunFromHere, this, WhileBusy([this](int row) { RunFromRow(row); }));
    // The running step's row moves with every edit; the runner goes on from where it is now.
    connect(m_stepListModel, &StepListModel::CommandsChanged, this, [this] {
        if (m_runner)
            m_runner->StepMoved(m_document.RunPosition());
        ShowProfileLength();
    });
    ShowProfileLength();
}

// The mark is the row most recently selected: the row clicked, or for a
// selection made otherwise the last row it took in.
void CVerrinDlg::FollowSelectionMark()
{
    const QItemSelectionModel* selection = m_stepList->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row())) {
        m_selectionMark = current.row();
        return;
    }
    const QModelIndexList selectedRows = selection->selectedRows();
    if (!selectedRows.isEmpty())
        m_selectionMark = selectedRows.last().row();
}

void CVerrinDlg::OnStepSelectionChanged(bool selected)
{
    m_stepSelected = selected;
}

ProfileStep CVerrinDlg::StepFromEntryBoxes() const
{
    ProfileStep step;
    step.duration = BoxValue(m_duration);
    step.percentA = BoxValue(m_controls.Get<QLineEdit>(IDC_PERCENT_A));
    step.percentB = BoxValue(m_percentB);
    step.percentC = BoxValue(m_percentC);
    step.percentD = BoxValue(m_percentD);
    step.pause = m_controls.Get<QCheckBox>(IDC_PAUSE_AFTER_STEP)->isChecked() ? 1 : 0;
    return step;
}

// With a selected row the new step goes in before the selection mark,
// otherwise at the end; the duration box is then ready for the next step.
void CVerrinDlg::OnBnClickedAdd()
{
    int index = m_selectionMark;
    const ProfileStep step = StepFromEntryBoxes();
    if (!m_stepSelected || index == -1)
        index = m_stepListModel->Count();
    m_document.Insert(index, step);
    m_duration->setFocus();
    m_duration->selectAll();
}

// Only the row at the selection mark goes, and only while a row is selected.
void CVerrinDlg::OnBnClickedRemoveStep()
{
    if (m_selectionMark == -1 || !m_stepSelected)
        return;
    m_document.Remove({m_selectionMark});
}

void CVerrinDlg::OnBnClickedClearAll()
{
    m_document.Clear();
    ResetEntryBoxes();
}

// As Clear All leaves them: empty, and the pause box ticked.
void CVerrinDlg::ResetEntryBoxes()
{
    for (int id : {IDC_DURATION, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
        SetEditText(m_controls.Get<QLineEdit>(id), QString());
    m_controls.Get<QCheckBox>(IDC_PAUSE_AFTER_STEP)->setChecked(true);
}
