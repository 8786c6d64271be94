// The profile editor of the main window: adding, removing and clearing steps,
// and the selection the editor works on.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "BusyScope.h"
#include "CVerrinDlg.h"
#include "ResourceIds.h"
#include "StepSelectionMark.h"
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

void CVerrinDlg::BindStepList()
{
    m_selection = new StepSelectionMark(*m_stepList);
    connect(m_stepListEditor, &StepListEditor::RunFromHere, this, WhileBusy([this](int row) { RunFromRow(row); }));
    // The running step's row moves with every edit; the runner goes on from where it is now.
    connect(m_stepListModel, &StepListModel::CommandsChanged, this, [this] {
        if (m_runner)
            m_runner->StepMoved(m_document.RunPosition());
        ShowProfileLength();
    });
    ShowProfileLength();
}

void CVerrinDlg::OnStepSelectionChanged(bool selected)
{
    m_selection->SetStepSelected(selected);
}

bool CVerrinDlg::StepSelected() const
{
    return m_selection->StepSelected();
}

int CVerrinDlg::SelectionMark() const
{
    return m_selection->Row();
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
    int index = SelectionMark();
    const ProfileStep step = StepFromEntryBoxes();
    if (!StepSelected() || index == -1)
        index = m_stepListModel->Count();
    m_document.Insert(index, step);
    m_duration->setFocus();
    m_duration->selectAll();
}

// Only the row at the selection mark goes, and only while a row is selected.
void CVerrinDlg::OnBnClickedRemoveStep()
{
    if (SelectionMark() == -1 || !StepSelected())
        return;
    m_document.Remove({SelectionMark()});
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
