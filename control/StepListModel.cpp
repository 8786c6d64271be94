/*
 * Presents a vector of profile steps as a flat Qt table, with one row per step and one column per
 * COLUMNS entry. Every edit goes through the begin/end notification pairs so attached views
 * update. Each edit also bumps a revision counter that lets callers tell whether the steps
 * changed. The running row is only a highlight: it is stored as an index and shown in bold through
 * FontRole.
 */
#include "StepListModel.h"

#include <iterator>

#include <QFont>

const StepListModel::Column StepListModel::COLUMNS[COLUMN_COUNT] = {
    {"Duration", Qt::AlignLeft | Qt::AlignVCenter, 65},
    {"A", Qt::AlignCenter, 30},
    {"B", Qt::AlignCenter, 30},
    {"C", Qt::AlignCenter, 30},
    {"D", Qt::AlignCenter, 30},
    {"Pause", Qt::AlignCenter, 42},
};

int StepListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would be a row asking for children; the table is flat, so rows have none.
    return parent.isValid() ? 0 : Count();
}

int StepListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant StepListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::TextAlignmentRole)
        return COLUMNS[index.column()].alignment.toInt();
    if (role == Qt::DisplayRole)
        return QString::fromStdString(StepRowTexts(Step(index.row()))[static_cast<std::size_t>(index.column())]);
    if (role == Qt::FontRole && index.row() == m_runningRow) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant StepListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(COLUMNS[section].heading);
    if (role == Qt::TextAlignmentRole)
        return COLUMNS[section].alignment.toInt();
    return {};
}

int StepListModel::Insert(int row, const ProfileStep& step)
{
    // A negative or too-large row appends. In a three-step list, Insert(7, step) places the step
    // at row 3 and returns 3.
    if (row < 0 || row > Count())
        row = Count();
    beginInsertRows({}, row, row);
    m_steps.insert(std::next(m_steps.begin(), row), step);
    ++m_revision;
    endInsertRows();
    return row;
}

void StepListModel::Remove(int row)
{
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows({}, row, row);
    m_steps.erase(std::next(m_steps.begin(), row));
    ++m_revision;
    endRemoveRows();
}

void StepListModel::Clear()
{
    // Clearing an empty list leaves the revision unchanged, so equal revisions still mean equal
    // steps.
    if (!m_steps.empty())
        ++m_revision;
    beginResetModel();
    m_steps.clear();
    m_steps.shrink_to_fit();
    endResetModel();
}

void StepListModel::Append(std::vector<ProfileStep> steps)
{
    if (steps.empty())
        return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(steps.size()) - 1);
    // An empty list takes the whole vector by move; otherwise the steps are copied onto the end.
    if (m_steps.empty())
        m_steps = std::move(steps);
    else
        m_steps.insert(m_steps.end(), steps.begin(), steps.end());
    ++m_revision;
    endInsertRows();
}

void StepListModel::SetRunningRow(int row)
{
    if (row == m_runningRow)
        return;
    const int previous = m_runningRow;
    m_runningRow = row;
    // Both the old and the new row are announced so the old one loses its bold. RowChanged skips
    // -1 and rows outside the list.
    RowChanged(previous);
    RowChanged(row);
}

void StepListModel::RowChanged(int row)
{
    if (row >= 0 && row < Count())
        emit dataChanged(index(row, 0), index(row, COLUMN_COUNT - 1), {Qt::FontRole});
}
