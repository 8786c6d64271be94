/*
 * Builds the step list's commands as QActions owned by the list. Each action has an object name,
 * by which Action finds it later, a translated text and its keys. Each triggers a member that
 * hands the sorted selected rows to the profile document. Commands that move or insert rows select
 * the rows the document returns. Undo and redo are also added to the window, and their enabled
 * state follows the model's CommandsChanged signal.
 */
#include "StepListEditor.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTreeView>

#include "OperatorText.h"
#include "StepCellDelegate.h"
#include "StepListModel.h"
#include "StepTable.h"

StepListEditor::StepListEditor(QTreeView& list, StepListModel& model, IPrompts& prompts, QWidget& window)
    : QObject(&list), m_list(list), m_model(model), m_prompts(prompts), m_window(window)
{
    const WindowRef owner = static_cast<const QWidget*>(&window);
    m_list.setItemDelegate(new StepCellDelegate(prompts, owner, &m_list));
    // A single click only selects; editing begins on a double click or the platform's edit key.
    m_list.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The context menu lists every action added to the list, in the order added, so the separator
    // falls between the list commands and undo and redo.
    m_list.setContextMenuPolicy(Qt::ActionsContextMenu);

    AddAction("moveUp", QT_TRANSLATE_NOOP("Verrin", "Move Up"), {QKeySequence(Qt::CTRL | Qt::Key_Up)}, &StepListEditor::MoveUp);
    AddAction("moveDown", QT_TRANSLATE_NOOP("Verrin", "Move Down"), {QKeySequence(Qt::CTRL | Qt::Key_Down)}, &StepListEditor::MoveDown);
    AddAction("duplicate", QT_TRANSLATE_NOOP("Verrin", "Duplicate"), {QKeySequence(Qt::CTRL | Qt::Key_D)}, &StepListEditor::Duplicate);
    AddAction("remove", QT_TRANSLATE_NOOP("Verrin", "Remove"), {QKeySequence(Qt::Key_Delete)}, &StepListEditor::Remove);
    // No member is passed here; the action is wired to the view's own selectAll on the next line.
    AddAction("selectAll", QT_TRANSLATE_NOOP("Verrin", "Select All"), {QKeySequence(Qt::CTRL | Qt::Key_A)}, nullptr);
    connect(Action("selectAll"), &QAction::triggered, &m_list, &QTreeView::selectAll);
    AddAction("copy", QT_TRANSLATE_NOOP("Verrin", "Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, &StepListEditor::Copy);
    AddAction("paste", QT_TRANSLATE_NOOP("Verrin", "Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, &StepListEditor::Paste);
    // The action has no keys and acts only on the top selected row.
    AddAction("runFromHere", QT_TRANSLATE_NOOP("Verrin", "Run From Here"), {}, nullptr);
    connect(Action("runFromHere"), &QAction::triggered, this, [this] {
        const std::vector<int> rows = SelectedRows();
        if (!rows.empty())
            emit RunFromHere(rows.front());
    });
    auto* separator = new QAction(&m_list);
    separator->setSeparator(true);
    m_list.addAction(separator);
    // Undo and redo reach the list from anywhere in the window; a box being
    // typed into takes the same keys for its own text first.
    for (QAction* action :
         {AddAction("undo", QT_TRANSLATE_NOOP("Verrin", "Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &StepListEditor::Undo),
          AddAction("redo", QT_TRANSLATE_NOOP("Verrin", "Redo"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                    &StepListEditor::Redo)}) {
        // This replaces the WidgetShortcut that AddAction set, so the keys work wherever the
        // window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(action);
    }
    // Must come after undo and redo are made, since Action would find neither before then.
    FollowCommands();
}

QAction* StepListEditor::AddAction(const char* name, const char* text, std::initializer_list<QKeySequence> keys,
                                   void (StepListEditor::*command)())
{
    // The text is translated once, when the action is made.
    auto* action = new QAction(QCoreApplication::translate(VERRIN_TEXT_CONTEXT, text), &m_list);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcuts(QList<QKeySequence>(keys));
    // Keys act only while the list itself has focus, unless the caller widens the context
    // afterwards.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (command)
        connect(action, &QAction::triggered, this, command);
    m_list.addAction(action);
    return action;
}

QAction* StepListEditor::Action(const char* name) const
{
    // Names are matched by object name, so each must be unique. An unknown name gives null.
    return m_list.findChild<QAction*>(QString::fromUtf8(name));
}

void StepListEditor::FollowCommands()
{
    const auto enable = [this] {
        Action("undo")->setEnabled(m_model.Document().CanUndo());
        Action("redo")->setEnabled(m_model.Document().CanRedo());
    };
    connect(&m_model, &StepListModel::CommandsChanged, this, enable);
    enable();
}

std::vector<int> StepListEditor::SelectedRows() const
{
    std::vector<int> rows;
    // A row can appear in more than one selection range. For example, ranges of rows 4–5 and 2–4
    // give 4,5,2,3,4, and sorting and removing repeats leave 2,3,4,5.
    for (const QItemSelectionRange& range : m_list.selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Neighbouring rows make one range, so that a selection of many rows stays cheap.
void StepListEditor::SelectRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    // For example, rows 2,3,4,7 become the range 2–4 and the range 7–7, each spanning every
    // column.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(m_model.index(rows[i], 0), m_model.index(rows[j], StepListModel::COLUMN_COUNT - 1));
        i = j + 1;
    }
    QItemSelectionModel* model = m_list.selectionModel();
    if (!rows.empty())
        model->setCurrentIndex(m_model.index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    // An empty list clears the selection.
    model->select(selection, QItemSelectionModel::ClearAndSelect);
}

void StepListEditor::MoveUp()
{
    // The document returns where the rows went, and those rows are selected.
    SelectRows(m_model.Document().MoveUp(SelectedRows()));
}

void StepListEditor::MoveDown()
{
    SelectRows(m_model.Document().MoveDown(SelectedRows()));
}

void StepListEditor::Duplicate()
{
    // Duplicate and Remove leave the selection to the view.
    m_model.Document().Duplicate(SelectedRows());
}

void StepListEditor::Remove()
{
    m_model.Document().Remove(SelectedRows());
}

void StepListEditor::Copy()
{
    std::vector<ProfileStep> steps;
    for (int row : SelectedRows())
        steps.push_back(m_model.Document().Step(row));
    // An empty selection leaves the clipboard as it was.
    if (!steps.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(StepsAsTabText(steps)));
}

void StepListEditor::Paste()
{
    Paste(QGuiApplication::clipboard()->text());
}

void StepListEditor::Paste(const QString& text)
{
    StepTableRead read = ReadTabText(text.toStdString());
    // A refused text inserts nothing.
    if (!read.problem.empty()) {
        m_prompts.ShowMessage(
            {Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "The steps could not be pasted. %1")), {read.problem}), "",
             MessageIcon::Exclamation, &m_window});
        return;
    }
    SelectRows(m_model.Document().Paste(PasteRow(), std::move(read.steps)));
}

int StepListEditor::PasteRow() const
{
    const std::vector<int> rows = SelectedRows();
    // Pasted rows go before the top selected row, or at the end when nothing is selected.
    return rows.empty() ? m_model.Count() : rows.front();
}

void StepListEditor::Undo()
{
    m_model.Document().Undo();
}

void StepListEditor::Redo()
{
    m_model.Document().Redo();
}
