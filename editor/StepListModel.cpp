/*
 * Table model over ProfileDocument. It registers itself as the document's listener, reads each
 * cell from the document's steps, and sends edits back through the document's Edit. The document
 * reports each change in two calls, Before and After. Before and After turn them into Qt's begin
 * and end calls for inserts, removals and resets, and into dataChanged for changes that keep the
 * row count. The model also tracks which row is drawn bold for the running step and repaints the
 * old and new rows when the mark moves.
 */
#include "StepListModel.h"

#include <QCoreApplication>
#include <QFont>

#include "OperatorText.h"

namespace {

// Combines the lambdas into a single visitor, one lambda for each kind of RowChange.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

// Indexed by StepField: the duration, the four panels A to D, then the pause. Widths are in
// pixels.
const StepListModel::Column StepListModel::COLUMNS[COLUMN_COUNT] = {
    {QT_TRANSLATE_NOOP("Verrin", "Duration"), Qt::AlignLeft | Qt::AlignVCenter, 65},
    {"A", Qt::AlignCenter, 30},
    {"B", Qt::AlignCenter, 30},
    {"C", Qt::AlignCenter, 30},
    {"D", Qt::AlignCenter, 30},
    {QT_TRANSLATE_NOOP("Verrin", "Pause"), Qt::AlignCenter, 42},
};

StepListModel::StepListModel(ProfileDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document)
{
    m_document.SetListener(this);
}

int StepListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows or columns.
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
    const ProfileStep& step = m_document.Step(index.row());
    if (role == Qt::TextAlignmentRole)
        return COLUMNS[index.column()].alignment.toInt();
    if (role == Qt::DisplayRole)
        return QString::fromStdString(StepRowTexts(step)[static_cast<std::size_t>(index.column())]);
    if (role == Qt::EditRole)
        return QVariant::fromValue(FieldValue(step, static_cast<StepField>(index.column())));
    if (role == Qt::FontRole && index.row() == m_document.RunningRow()) {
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
        return QCoreApplication::translate(VERRIN_TEXT_CONTEXT, COLUMNS[section].heading);
    if (role == Qt::TextAlignmentRole)
        return COLUMNS[section].alignment.toInt();
    return {};
}

Qt::ItemFlags StepListModel::flags(const QModelIndex& index) const
{
    // Every valid cell is editable.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool StepListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    bool number = false;
    const qlonglong field = value.toLongLong(&number);
    // A non-number or a role other than EditRole is refused. Otherwise the result is the
    // document's Edit, which can refuse too.
    if (role != Qt::EditRole || !index.isValid() || !number)
        return false;
    return m_document.Edit(index.row(), static_cast<StepField>(index.column()), field);
}

void StepListModel::SetRunningRow(int row)
{
    // The model reads the position back from the document. It repaints the old bold row before it
    // records the new one.
    m_document.SetRunPosition(row);
    RowChanged(m_markedRow);
    m_markedRow = m_document.RunningRow();
    RowChanged(m_markedRow);
}

void StepListModel::Before(const RowChange& change)
{
    std::visit(Overloaded{
                   [this](const InsertRows& c) {
                       // Rows from first to first + size − 1. For example, first 3 with two steps
                       // gives rows 3–4.
                       beginInsertRows({}, c.first, c.first + static_cast<int>(c.steps.size()) - 1);
                   },
                   [this](const RemoveRows& c) { beginRemoveRows({}, c.first, c.first + c.count - 1); },
                   [](const SetRow&) {},
                   [](const ReorderRows&) {},
                   [this](const ReplaceRows&) { beginResetModel(); },
               },
               change);
}

// A reorder is new content for the rows between the first and the last that
// changed: views keep their selection by row, and whoever moved the rows
// selects them where they went. Moving the selection with them, as a layout
// change would, costs a persistent index for every selected row.
void StepListModel::After(const RowChange& change)
{
    std::visit(Overloaded{
                   [this](const InsertRows&) { endInsertRows(); },
                   [this](const RemoveRows&) { endRemoveRows(); },
                   [this](const SetRow& c) { emit dataChanged(index(c.row, 0), index(c.row, COLUMN_COUNT - 1)); },
                   [this](const ReorderRows& c) {
                       // An entry equal to its index marks a row that kept its step. For example,
                       // order [0,2,1,3] trims to rows 1–2.
                       int first = 0;
                       int last = static_cast<int>(c.order.size()) - 1;
                       while (first <= last && c.order[static_cast<std::size_t>(first)] == first)
                           ++first;
                       while (last >= first && c.order[static_cast<std::size_t>(last)] == last)
                           --last;
                       // An order that moved nothing sends no signal.
                       if (first <= last)
                           emit dataChanged(index(first, 0), index(last, COLUMN_COUNT - 1));
                   },
                   [this](const ReplaceRows&) { endResetModel(); },
               },
               change);
    // The bold row follows its step.
    if (m_markedRow != m_document.RunningRow()) {
        RowChanged(m_markedRow);
        m_markedRow = m_document.RunningRow();
        RowChanged(m_markedRow);
    }
}

void StepListModel::HistoryChanged()
{
    emit CommandsChanged();
}

void StepListModel::RowChanged(int row)
{
    // Out-of-range rows, -1 included, are skipped. Only the font role is reported as changed.
    if (row >= 0 && row < Count())
        emit dataChanged(index(row, 0), index(row, COLUMN_COUNT - 1), {Qt::FontRole});
}
