/*
 * Holds the step list and its undo history. Each public command checks its rows, turns its work
 * into RowChange values and passes them to Do, which applies each through Apply and keeps the
 * returned opposites as one Command. Undo and Redo hand a command's list to ApplyAll, which
 * applies it backwards and stores the opposites it returns, so one list serves both directions.
 * Each apply also moves the run position so the running step's row follows the edits, and the
 * listener hears every change before and after it.
 */
#include "ProfileDocument.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>

#include "OperatorText.h"

namespace {

// Merges the lambdas handed to std::visit in Apply into one visitor whose call operator is
// overloaded for each change kind.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang before 17 does not deduce an aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Points at the step's member for a field, const when the step is; Pause gives a null pointer, so
// FieldValue and SetFieldValue handle Pause before calling.
template <class Step>
auto* FieldOf(Step& step, StepField field)
{
    switch (field) {
    case StepField::Duration:
        return &step.duration;
    case StepField::A:
        return &step.percentA;
    case StepField::B:
        return &step.percentB;
    case StepField::C:
        return &step.percentC;
    case StepField::D:
        return &step.percentD;
    case StepField::Pause:
        break;
    }
    return static_cast<decltype(&step.duration)>(nullptr);
}

// After ReorderRows{order} the step from old row order[i] sits at row i, so inverse maps an old
// row to its new one: [2,0,1] gives [1,2,0].
std::vector<int> Inverse(const std::vector<int>& order)
{
    std::vector<int> inverse(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        inverse[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    return inverse;
}

}  // namespace

ProfileDocument::ProfileDocument() = default;
ProfileDocument::~ProfileDocument() = default;

int ProfileDocument::Insert(int row, const ProfileStep& step)
{
    if (row < 0 || row > Count())
        row = Count();
    Do({InsertRows{row, {step}}});
    return row;
}

// Runs of neighbouring rows go as one change each, the lowest run first, so
// that the rows above a run keep their places.
void ProfileDocument::Remove(std::vector<int> rows)
{
    // ValidRows leaves an ascending list, so walking it from the back groups runs downwards:
    // [2,3,5] gives RemoveRows{5,1} and then RemoveRows{2,2}, each first index still right when
    // applied.
    rows = ValidRows(std::move(rows));
    std::vector<RowChange> changes;
    for (auto last = rows.rbegin(); last != rows.rend();) {
        auto first = last;
        while (std::next(first) != rows.rend() && *std::next(first) == *first - 1)
            ++first;
        changes.push_back(RemoveRows{*first, *last - *first + 1});
        last = std::next(first);
    }
    Do(std::move(changes));
}

void ProfileDocument::Clear()
{
    if (!m_steps.empty())
        Do({RemoveRows{0, Count()}});
}

void ProfileDocument::Replace(std::vector<ProfileStep> steps, std::string path)
{
    Do({ReplaceRows{std::move(steps)}});
    MarkSaved(std::move(path));
}

bool ProfileDocument::Edit(int row, StepField field, std::int64_t value)
{
    // A refusal text converts to true, so an out-of-range value returns false before anything
    // changes; an unchanged value below also makes no history step.
    if (row < 0 || row >= Count() || RangeRefusal(FieldHeading(field), field, value))
        return false;
    ProfileStep step = Step(row);
    if (FieldValue(step, field) == value)
        return false;
    SetFieldValue(step, field, value);
    Do({SetRow{row, step}});
    return true;
}

std::vector<int> ProfileDocument::MoveUp(std::vector<int> rows)
{
    return Move(std::move(rows), true);
}

std::vector<int> ProfileDocument::MoveDown(std::vector<int> rows)
{
    return Move(std::move(rows), false);
}

// Each selected row trades places with the unselected row beside it; a row
// with only selected rows between it and the end it moves to stays.
std::vector<int> ProfileDocument::Move(std::vector<int> rows, bool up)
{
    rows = ValidRows(std::move(rows));
    if (!up)
        std::reverse(rows.begin(), rows.end());
    const int step = up ? -1 : 1;
    // Up, rows [0,1,3] of five: 0 and 1 each push blocked on and stay, while 3 swaps with 2,
    // giving order [0,1,3,2,4] and rows [0,1,2]. After a move blocked holds that row's old index,
    // which no later selected row can equal.
    int blocked = up ? 0 : Count() - 1;  // the next place a row cannot move from
    std::vector<int> order(m_steps.size());
    std::iota(order.begin(), order.end(), 0);
    bool moved = false;
    for (int& row : rows) {
        if (row == blocked) {
            blocked -= step;
            continue;
        }
        std::swap(order[static_cast<std::size_t>(row)], order[static_cast<std::size_t>(row + step)]);
        blocked = row;
        row += step;
        moved = true;
    }
    if (moved)
        Do({ReorderRows{std::move(order)}});
    if (!up)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

std::vector<int> ProfileDocument::Duplicate(std::vector<int> rows)
{
    rows = ValidRows(std::move(rows));
    if (rows.empty())
        return {};
    std::vector<ProfileStep> copies;
    copies.reserve(rows.size());
    for (int row : rows)
        copies.push_back(Step(row));
    // The rows are sorted, so the copies go after the highest: rows [1,3] put copies at 4 and 5.
    return Paste(rows.back() + 1, std::move(copies));
}

std::vector<int> ProfileDocument::Paste(int row, std::vector<ProfileStep> steps)
{
    if (steps.empty())
        return {};
    if (row < 0 || row > Count())
        row = Count();
    std::vector<int> rows(steps.size());
    std::iota(rows.begin(), rows.end(), row);
    Do({InsertRows{row, std::move(steps)}});
    return rows;
}

bool ProfileDocument::Undo()
{
    if (m_undo.empty())
        return false;
    Command command = std::move(m_undo.back());
    m_undo.pop_back();
    // Only while undoing may ApplyInsert bring a removed running step back into the run; Redo
    // leaves the flag clear.
    m_undoing = true;
    command.undo = ApplyAll(std::move(command.undo));
    m_undoing = false;
    m_redo.push_back(std::move(command));
    if (m_listener)
        m_listener->HistoryChanged();
    return true;
}

bool ProfileDocument::Redo()
{
    if (m_redo.empty())
        return false;
    Command command = std::move(m_redo.back());
    m_redo.pop_back();
    command.undo = ApplyAll(std::move(command.undo));
    m_undo.push_back(std::move(command));
    if (m_listener)
        m_listener->HistoryChanged();
    return true;
}

void ProfileDocument::MarkSaved(std::string path)
{
    // The saved state is the id of the newest applied command, not a copy of the steps.
    m_savedId = CurrentId();
    m_path = std::move(path);
    if (m_listener)
        m_listener->HistoryChanged();
}

bool ProfileDocument::Modified() const
{
    // Ids are never reused, so once a new command drops the saved command from the redo list the
    // document stays modified until saved again.
    return CurrentId() != m_savedId;
}

void ProfileDocument::SetRunPosition(int row)
{
    m_runPosition = row;
    m_runningGone = false;
    m_goneOffset = 0;
}

void ProfileDocument::Do(std::vector<RowChange> changes)
{
    if (changes.empty())
        return;
    // The undo list holds the opposites in the order made; ApplyAll walks it backwards.
    std::vector<RowChange> undo;
    undo.reserve(changes.size());
    for (RowChange& change : changes)
        undo.push_back(Apply(std::move(change)));
    // Ids count up from 1; 0 stands for an empty undo list.
    m_undo.push_back({m_nextId++, std::move(undo)});
    // A new command ends the undone branch: what was undone can no longer be redone.
    m_redo.clear();
    if (m_listener)
        m_listener->HistoryChanged();
}

// Applies a command's list of opposites, last first, and returns their
// opposites in the same shape, ready to be applied the other way.
std::vector<RowChange> ProfileDocument::ApplyAll(std::vector<RowChange> changes)
{
    // For [c0,c1,c2] it applies c2, c1, c0 and returns their opposites in that order, so the next
    // ApplyAll, walking backwards again, replays the other direction in the original order.
    std::vector<RowChange> opposites(changes.size());
    for (std::size_t i = changes.size(); i-- > 0;)
        opposites[changes.size() - 1 - i] = Apply(std::move(changes[i]));
    return opposites;
}

RowChange ProfileDocument::Apply(RowChange change)
{
    if (m_listener)
        m_listener->Before(change);
    RowChange opposite = std::visit(Overloaded{
                                        [this](InsertRows& c) { return ApplyInsert(c); },
                                        [this](RemoveRows& c) { return ApplyRemove(c); },
                                        [this](SetRow& c) { return ApplySet(c); },
                                        [this](ReorderRows& c) { return ApplyReorder(c); },
                                        [this](ReplaceRows& c) { return ApplyReplace(c); },
                                    },
                                    change);
    if (m_listener)
        m_listener->After(change);
    return opposite;
}

RowChange ProfileDocument::ApplyInsert(InsertRows& change)
{
    const int count = static_cast<int>(change.steps.size());
    m_steps.insert(std::next(m_steps.begin(), change.first), change.steps.begin(), change.steps.end());
    // Undoing the removal of the running step puts it back into its run.
    if (m_runningGone && m_undoing && change.first == m_runPosition + 1 && m_goneOffset < count) {
        // Run at row 4, removing rows 3 to 5 left RunPosition 2 and offset 1; undoing inserts at
        // 3, which is 2 + 1, and 1 < 3 puts the run back at 4.
        m_runPosition = change.first + m_goneOffset;
        m_runningGone = false;
    } else if (m_runPosition >= change.first) {
        // A run at or after the insertion point moves down by the inserted count; no run (-1)
        // never matches.
        m_runPosition += count;
    }
    return RemoveRows{change.first, count};
}

RowChange ProfileDocument::ApplyRemove(const RemoveRows& change)
{
    const auto first = std::next(m_steps.begin(), change.first);
    const auto last = std::next(first, change.count);
    InsertRows opposite{change.first, std::vector<ProfileStep>(first, last)};
    m_steps.erase(first, last);
    // A run past the removed rows moves up by their count; one inside them makes the running step
    // gone, remembers its offset among them, and RunPosition becomes the row before the block.
    if (m_runPosition >= change.first + change.count) {
        m_runPosition -= change.count;
    } else if (m_runPosition >= change.first && !m_runningGone) {
        m_goneOffset = m_runPosition - change.first;
        m_runPosition = change.first - 1;
        m_runningGone = true;
    } else if (m_runPosition >= change.first) {
        // Already gone, a removal covering RunPosition only pulls it back before the block; the
        // saved offset stays.
        m_runPosition = change.first - 1;
    }
    return opposite;
}

RowChange ProfileDocument::ApplySet(const SetRow& change)
{
    ProfileStep& step = m_steps[static_cast<std::size_t>(change.row)];
    SetRow opposite{change.row, step};
    step = change.step;
    return opposite;
}

RowChange ProfileDocument::ApplyReorder(const ReorderRows& change)
{
    std::vector<ProfileStep> reordered;
    reordered.reserve(m_steps.size());
    for (int from : change.order)
        reordered.push_back(m_steps[static_cast<std::size_t>(from)]);
    m_steps = std::move(reordered);
    std::vector<int> inverse = Inverse(change.order);
    // While the running step is gone, RunPosition stays a plain row index and is not remapped.
    if (m_runPosition >= 0 && !m_runningGone)
        m_runPosition = inverse[static_cast<std::size_t>(m_runPosition)];
    return ReorderRows{std::move(inverse)};
}

// A run goes on at its step index in the new rows.
RowChange ProfileDocument::ApplyReplace(ReplaceRows& change)
{
    ReplaceRows opposite{std::move(m_steps)};
    m_steps = std::move(change.steps);
    // A gone running step cannot come back past a replacement, so the gone state ends here;
    // undoing swaps the old rows back the same way.
    m_runningGone = false;
    return opposite;
}

std::vector<int> ProfileDocument::ValidRows(std::vector<int> rows) const
{
    // [3,-1,3,1] in a list of four gives [1,3].
    std::erase_if(rows, [this](int row) { return row < 0 || row >= Count(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<std::string> RangeRefusal(const std::string& name, StepField field, std::int64_t value)
{
    const auto refused = [&](const char* range) { return Filled(Tr(range), {name, std::to_string(value)}); };
    switch (field) {
    case StepField::Duration:
        // Durations are stored as 32-bit ints, so this bound keeps SetFieldValue's cast from
        // wrapping.
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
            return refused(QT_TRANSLATE_NOOP("Verrin", "%1 is %2; durations are 0 to 2,147,483,647 seconds."));
        return std::nullopt;
    case StepField::Pause:
        if (value != 0 && value != 1)
            return refused(QT_TRANSLATE_NOOP("Verrin", "%1 is %2; a pause is 0 or 1."));
        return std::nullopt;
    default:
        if (value < 0 || value > 100)
            return refused(QT_TRANSLATE_NOOP("Verrin", "%1 is %2; intensities are 0 to 100."));
        return std::nullopt;
    }
}

std::int64_t FieldValue(const ProfileStep& step, StepField field)
{
    // Pause reads through PausesAfter rather than the stored member, always as 0 or 1.
    if (field == StepField::Pause)
        return PausesAfter(step) ? 1 : 0;
    return *FieldOf(step, field);
}

void SetFieldValue(ProfileStep& step, StepField field, std::int64_t value)
{
    if (field == StepField::Pause)
        step.pause = value != 0 ? 1 : 0;
    else
        *FieldOf(step, field) = static_cast<std::int32_t>(value);
}

const char* FieldHeading(StepField field)
{
    // Indexed by the StepField value; the panel letters are not marked for translation.
    static constexpr const char* HEADINGS[STEP_FIELD_COUNT] = {
        QT_TRANSLATE_NOOP("Verrin", "Duration"), "A", "B", "C", "D", QT_TRANSLATE_NOOP("Verrin", "Pause")};
    return HEADINGS[static_cast<int>(field)];
}
