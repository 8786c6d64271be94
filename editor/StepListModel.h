#pragma once

#include <QAbstractTableModel>

#include "ProfileDocument.h"

// The step list's rows: a view of the profile document. Row n shows step n;
// every change of the document, its undo included, reaches the views as the
// matching change of rows.
class StepListModel : public QAbstractTableModel, private IDocumentListener {
    Q_OBJECT
public:
    struct Column {
        const char* heading;
        Qt::Alignment alignment;
        int width;  // pixels
    };
    static constexpr int COLUMN_COUNT = static_cast<int>(STEP_COLUMN_COUNT);
    static const Column COLUMNS[COLUMN_COUNT];

    // The model becomes the document's listener; the document may go first
    // (a window's members go before its child objects), as long as it
    // changes no more.
    explicit StepListModel(ProfileDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole takes the field's value as a number; a value out of range is
    // refused and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    ProfileDocument& Document() { return m_document; }
    int Count() const { return m_document.Count(); }

    // Marks the row a running profile is at (bold text); -1 marks none. The
    // mark stays with its step as rows move.
    void SetRunningRow(int row);

signals:
    // A command was made, undone or redone, or the steps saved: the unsaved mark may differ.
    void CommandsChanged();

private:
    void HistoryChanged() override;
    void Before(const RowChange& change) override;
    void After(const RowChange& change) override;
    void RowChanged(int row);

    ProfileDocument& m_document;
    int m_markedRow = -1;  // the row drawn bold
};
