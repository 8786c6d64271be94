#pragma once

#include <QAbstractTableModel>

// The step list's rows: one profile step per row, shown in six columns.
class StepListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        const char* heading;
        Qt::Alignment alignment;
        int width;  // pixels
    };
    static constexpr int COLUMN_COUNT = 6;
    static const Column COLUMNS[COLUMN_COUNT];

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
