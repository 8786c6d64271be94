#pragma once

#include <vector>

#include <QObject>

#include "Prompts.h"

class QAction;
class QTreeView;
class QWidget;
class StepListModel;

// The step list's own commands, on its context menu and keys: Move Up
// (Ctrl+Up), Move Down (Ctrl+Down), Duplicate (Ctrl+D), Remove (Delete),
// Select All (Ctrl+A), Copy (Ctrl+C) and Paste (Ctrl+V) as tab-separated
// rows, Run From Here, and Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y)
// for the whole window. Each works on every selected row and leaves those
// rows selected where they went. Values are edited in their cells (double
// click, F2).
class StepListEditor : public QObject {
    Q_OBJECT
public:
    StepListEditor(QTreeView& list, StepListModel& model, IPrompts& prompts, QWidget& window);

    // The selected rows, top first.
    std::vector<int> SelectedRows() const;
    // Selects exactly these rows and makes the first of them current.
    void SelectRows(const std::vector<int>& rows);

    void MoveUp();
    void MoveDown();
    void Duplicate();
    void Remove();
    void Copy();
    // Rows from the clipboard go in before the current selected row, or at
    // the end; text that is not rows of six numbers is refused with its line.
    void Paste();
    void Paste(const QString& text);
    void Undo();
    void Redo();

    QAction* Action(const char* name) const;

signals:
    // "Run From Here": a single run from this row.
    void RunFromHere(int row);

private:
    QAction* AddAction(const char* name, const char* text, std::initializer_list<QKeySequence> keys,
                       void (StepListEditor::*command)());
    void FollowCommands();
    int PasteRow() const;

    QTreeView& m_list;
    StepListModel& m_model;
    IPrompts& m_prompts;
    QWidget& m_window;
};
