#pragma once

#include <vector>

#include <QObject>

class QTreeView;

// Keeps every column of the step list wide enough for its heading and its
// widest value, never narrower than its given width, and lets the last column
// take the rest of the list's width, so that the header and a selected row
// reach across the whole list.
class StepListColumns final : public QObject {
public:
    // The list must already have its model; the widths are those of its
    // columns, in order.
    StepListColumns(QTreeView& list, std::vector<int> minimumWidths);

    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int WidestValue(int column) const;

    QTreeView& m_list;
    const std::vector<int> m_minimumWidths;
};
