#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QAbstractTableModel>

#include "ProfileStep.h"

// The step list's rows: the profile itself. Row n holds step n by value; a
// step lives exactly as long as its row, so removing a row, clearing the list
// or replacing it frees the step with it.
class StepListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        const char* heading;
        Qt::Alignment alignment;
        int width;  // pixels
    };
    static constexpr int COLUMN_COUNT = static_cast<int>(STEP_COLUMN_COUNT);
    static const Column COLUMNS[COLUMN_COUNT];

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int Count() const { return static_cast<int>(m_steps.size()); }
    const ProfileStep& Step(int row) const { return m_steps.at(static_cast<std::size_t>(row)); }
    std::span<const ProfileStep> Steps() const { return m_steps; }

    // Inserts a step before `row`; a row outside the list appends. Returns
    // the row the step went to.
    int Insert(int row, const ProfileStep& step);
    void Remove(int row);
    void Clear();
    // Appends many steps at once, as one change of the list.
    void Append(std::vector<ProfileStep> steps);

    // Marks the row a running profile is at (bold text); -1 marks none. The
    // mark is the runner's step index, whatever edits move the rows meanwhile.
    void SetRunningRow(int row);
    int RunningRow() const { return m_runningRow; }
    // Counts the changes of the list's steps: equal revisions, same steps.
    std::uint64_t Revision() const { return m_revision; }

private:
    void RowChanged(int row);

    std::vector<ProfileStep> m_steps;
    int m_runningRow = -1;
    std::uint64_t m_revision = 0;
};
