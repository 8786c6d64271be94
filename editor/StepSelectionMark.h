#pragma once

#include <QObject>

class QTreeView;

// The row the profile editor's Add and Remove Step work on: the row most
// recently selected (-1 when there is none), and whether the most recent
// change of the list's selection left a row selected. Clicking empty space
// clears the second and keeps the first; the mark follows its row as rows
// are inserted and removed, and goes with a removed or replaced row.
class StepSelectionMark : public QObject {
    Q_OBJECT
public:
    explicit StepSelectionMark(QTreeView& list);

    int Row() const { return m_row; }
    bool StepSelected() const { return m_stepSelected; }
    // The list's report of one change: whether it left its row selected.
    void SetStepSelected(bool selected) { m_stepSelected = selected; }

private:
    void Follow();

    QTreeView& m_list;
    int m_row = -1;
    bool m_stepSelected = false;
};
