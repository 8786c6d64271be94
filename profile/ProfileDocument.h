#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "ProfileStep.h"

// The value of one step a cell of the step list shows.
enum class StepField { Duration, A, B, C, D, Pause };

// The smallest changes of the step list. Every command is made of them, and
// undoing a command applies the opposite of each in reverse order.
struct InsertRows {
    int first = 0;
    std::vector<ProfileStep> steps;
};
struct RemoveRows {
    int first = 0;
    int count = 0;
};
struct SetRow {
    int row = 0;
    ProfileStep step;
};
// After it, row i holds the step that was at order[i].
struct ReorderRows {
    std::vector<int> order;
};
struct ReplaceRows {
    std::vector<ProfileStep> steps;
};
using RowChange = std::variant<InsertRows, RemoveRows, SetRow, ReorderRows, ReplaceRows>;

// Hears each change of the list just before and just after it is made, so a
// view can keep its rows and selection in step.
class IDocumentListener {
public:
    virtual ~IDocumentListener() = default;
    virtual void Before(const RowChange& change) = 0;
    virtual void After(const RowChange& change) = 0;
    // A command was made, undone or redone: the unsaved mark may have changed.
    virtual void HistoryChanged() = 0;
};

// The profile being edited: its steps, the history of commands for undo and
// redo, the file it was last opened from or saved to, and whether the steps
// differ from that file. The window, the service for scripts and the runner
// all work on the one document.
//
// During a run the document keeps track of the running step's row as rows
// are inserted, removed and moved, so that what runs next is what follows
// that step in the list as it is when the step ends.
class ProfileDocument {
public:
    ProfileDocument();
    ~ProfileDocument();
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;

    void SetListener(IDocumentListener* listener) { m_listener = listener; }

    int Count() const { return static_cast<int>(m_steps.size()); }
    const ProfileStep& Step(int row) const { return m_steps.at(static_cast<std::size_t>(row)); }
    std::span<const ProfileStep> Steps() const { return m_steps; }

    // Commands; each is one step of the history. Rows given are the rows a
    // command works on, in any order; rows outside the list are ignored.
    //
    // Insert puts a step before `row` (outside the list: at the end) and
    // returns the row it went to.
    int Insert(int row, const ProfileStep& step);
    void Remove(std::vector<int> rows);
    void Clear();
    // The steps of a file take the place of the list: Open and a script's load.
    void Replace(std::vector<ProfileStep> steps, std::string path);
    // Sets one value; out of range is refused (RangeRefusal) and changes nothing.
    bool Edit(int row, StepField field, std::int64_t value);
    // Each row goes one place up (down) past the nearest unselected row; a
    // block at the top (bottom) stays. Returns where the rows are now.
    std::vector<int> MoveUp(std::vector<int> rows);
    std::vector<int> MoveDown(std::vector<int> rows);
    // Copies of the rows, in their order, after the last of them; returns the copies' rows.
    std::vector<int> Duplicate(std::vector<int> rows);
    // Steps put in before `row` (outside the list: at the end); returns their rows.
    std::vector<int> Paste(int row, std::vector<ProfileStep> steps);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Undo();
    bool Redo();

    // The steps now are those of `path`.
    void MarkSaved(std::string path);
    // Whether the steps differ from those last saved or opened; undoing back
    // to that state clears it.
    bool Modified() const;
    // The file last saved or opened, as given; empty for none.
    const std::string& Path() const { return m_path; }

    // The step a run is at (-1: no run). The running row follows that step
    // through every change; once the step is removed there is no running
    // row, and RunPosition is the row before the one that ran after it,
    // until undoing that removal brings the step back.
    void SetRunPosition(int row);
    int RunningRow() const { return m_runningGone ? -1 : m_runPosition; }
    int RunPosition() const { return m_runPosition; }

private:
    struct Command {
        std::uint64_t id = 0;
        std::vector<RowChange> undo;  // applied in reverse order
    };

    // Applies the changes as one new command of the history.
    void Do(std::vector<RowChange> changes);
    // Applies one change and returns its opposite.
    RowChange Apply(RowChange change);
    RowChange ApplyInsert(InsertRows& change);
    RowChange ApplyRemove(const RemoveRows& change);
    RowChange ApplySet(const SetRow& change);
    RowChange ApplyReorder(const ReorderRows& change);
    RowChange ApplyReplace(ReplaceRows& change);
    std::vector<RowChange> ApplyAll(std::vector<RowChange> changes);
    std::uint64_t CurrentId() const { return m_undo.empty() ? 0 : m_undo.back().id; }
    std::vector<int> ValidRows(std::vector<int> rows) const;
    std::vector<int> Move(std::vector<int> rows, bool up);

    std::vector<ProfileStep> m_steps;
    std::vector<Command> m_undo;
    std::vector<Command> m_redo;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_savedId = 0;  // the command the saved steps end with; 0 for the empty start
    std::string m_path;
    int m_runPosition = -1;
    bool m_runningGone = false;
    int m_goneOffset = 0;  // where the running step was in the rows removed with it
    bool m_undoing = false;
    IDocumentListener* m_listener = nullptr;
};

// The words refusing a value for a field, or nothing when it is in range;
// `name` is what the operator calls the field: "A is 140; intensities are 0 to 100."
std::optional<std::string> RangeRefusal(const std::string& name, StepField field, std::int64_t value);

// The step's value of a field, and the step with it set.
std::int64_t FieldValue(const ProfileStep& step, StepField field);
void SetFieldValue(ProfileStep& step, StepField field, std::int64_t value);
// The field's name as the step list's heading names it: Duration, A..D, Pause.
const char* FieldHeading(StepField field);
constexpr int STEP_FIELD_COUNT = 6;
