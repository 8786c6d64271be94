#include "StepListColumns.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Room the style's item painting keeps beside a cell's text.
constexpr int CELL_PADDING = 6;

}  // namespace

StepListColumns::StepListColumns(QTreeView& list, std::vector<int> minimumWidths)
    : QObject(&list), m_list(list), m_minimumWidths(std::move(minimumWidths))
{
    // Fitted by hand rather than by the header's own modes, which would
    // shrink a column below its given width or let the operator's drag be undone.
    QAbstractItemModel* model = list.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &StepListColumns::Fit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &StepListColumns::Fit);
    connect(model, &QAbstractItemModel::modelReset, this, &StepListColumns::Fit);
    connect(model, &QAbstractItemModel::dataChanged, this, &StepListColumns::Fit);
    list.viewport()->installEventFilter(this);
    list.setAllColumnsShowFocus(true);
    Fit();
}

// Measured over every row, not only those in view, and in bold, as the
// running step's row is drawn.
int StepListColumns::WidestValue(int column) const
{
    QFont bold = m_list.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QAbstractItemModel* model = m_list.model();
    int widest = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(row, column).data().toString()));
    const int margin = m_list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_list) + 1;
    return widest + 2 * margin + CELL_PADDING;
}

void StepListColumns::Fit()
{
    QHeaderView* header = m_list.header();
    int used = 0;
    const int count = static_cast<int>(m_minimumWidths.size());
    for (int column = 0; column < count; ++column) {
        const int width = std::max({m_minimumWidths[static_cast<std::size_t>(column)], header->sectionSizeHint(column),
                                    WidestValue(column)});
        header->resizeSection(column, width);
        used += width;
    }
    const int last = count - 1;
    const int room = m_list.viewport()->width() - used;
    if (last >= 0 && room > 0)
        header->resizeSection(last, header->sectionSize(last) + room);
}

bool StepListColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        Fit();
    return QObject::eventFilter(watched, event);
}
