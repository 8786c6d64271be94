#include "StepListModel.h"

const StepListModel::Column StepListModel::COLUMNS[COLUMN_COUNT] = {
    {"Duration", Qt::AlignLeft | Qt::AlignVCenter, 65},
    {"A", Qt::AlignCenter, 30},
    {"B", Qt::AlignCenter, 30},
    {"C", Qt::AlignCenter, 30},
    {"D", Qt::AlignCenter, 30},
    {"Pause", Qt::AlignCenter, 42},
};

// The list starts empty; steps are added by the profile editor.
int StepListModel::rowCount(const QModelIndex&) const
{
    return 0;
}

int StepListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant StepListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::TextAlignmentRole)
        return {};
    return COLUMNS[index.column()].alignment.toInt();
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
