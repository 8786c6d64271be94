/*
 * Tests how ProfileDocument edits its list of steps and keeps an undo history, a saved mark, a
 * running row and a listener in step with those edits. Each case starts from a fresh Document
 * fixture, which holds five saved steps told apart by their durations. The table-driven tests run
 * a command and compare the durations that result. They then undo and redo the command, and check
 * that the saved mark, the running row and the listener's notes follow along. The fixture's own
 * Replace is already one step of the history, so undoing past a command lands on an empty list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProfileDocument.h"

namespace {

// Only the duration names a row in these tests; percentA is taken modulo 101 so it stays within
// the 0 to 100 intensity range, e.g. StepOf(15) has A 15 and StepOf(120) would have A 19.
ProfileStep StepOf(int seconds)
{
    ProfileStep step;
    step.duration = seconds;
    step.percentA = seconds % 101;
    return step;
}

// A document whose steps last 10, 20, 30, 40 and 50 s, saved.
struct Document {
    ProfileDocument document;
    Document()
    {
        // Replace counts as opening a file, so the fixture starts unmodified, and its single
        // history step goes back to an empty list.
        document.Replace({StepOf(10), StepOf(20), StepOf(30), StepOf(40), StepOf(50)}, "five.profile");
    }
    // Rows are compared by duration alone, which works because every fixture duration is
    // different.
    std::vector<int> Durations() const
    {
        std::vector<int> durations;
        for (const ProfileStep& step : document.Steps())
            durations.push_back(step.duration);
        return durations;
    }
};

// Every command, its rows afterwards and the rows it names as its result;
// undo gives the five steps back and redo the command's rows again.
TEST(ProfileDocument, EveryCommandIsUndoneAndRedone)
{
    using Rows = std::vector<int>;
    // command returns the rows the call reports, such as the index an insert landed on or where
    // moved rows ended up, and result is what those rows must be.
    const struct {
        const char* name;
        std::function<Rows(ProfileDocument&)> command;
        Rows after;
        Rows result;
    } cases[] = {
        {"insert before row 1", [](ProfileDocument& d) { return Rows{d.Insert(1, StepOf(15))}; },
         {10, 15, 20, 30, 40, 50}, {1}},
        {"insert outside the list appends", [](ProfileDocument& d) { return Rows{d.Insert(-1, StepOf(60))}; },
         {10, 20, 30, 40, 50, 60}, {5}},
        {"remove rows apart and together",
         [](ProfileDocument& d) { d.Remove({4, 0, 1}); return Rows{}; }, {30, 40}, {}},
        {"clear", [](ProfileDocument& d) { d.Clear(); return Rows{}; }, {}, {}},
        {"replace", [](ProfileDocument& d) { d.Replace({StepOf(7)}, "other.profile"); return Rows{}; }, {7}, {}},
        {"edit a duration", [](ProfileDocument& d) { d.Edit(2, StepField::Duration, 33); return Rows{}; },
         {10, 20, 33, 40, 50}, {}},
        {"move up rows apart", [](ProfileDocument& d) { return d.MoveUp({1, 3}); }, {20, 10, 40, 30, 50}, {0, 2}},
        {"move up a block at the top stays, the rest moves",
         [](ProfileDocument& d) { return d.MoveUp({0, 1, 3, 4}); }, {10, 20, 40, 50, 30}, {0, 1, 2, 3}},
        {"move down a block", [](ProfileDocument& d) { return d.MoveDown({1, 2}); }, {10, 40, 20, 30, 50}, {2, 3}},
        {"move down at the bottom stays", [](ProfileDocument& d) { return d.MoveDown({2, 4}); },
         {10, 20, 40, 30, 50}, {3, 4}},
        {"duplicate goes after the last selected row", [](ProfileDocument& d) { return d.Duplicate({3, 0}); },
         {10, 20, 30, 40, 10, 40, 50}, {4, 5}},
        {"paste before a row", [](ProfileDocument& d) { return d.Paste(2, {StepOf(1), StepOf(2)}); },
         {10, 20, 1, 2, 30, 40, 50}, {2, 3}},
    };
    for (const auto& c : cases) {
        Document doc;
        const Rows result = c.command(doc.document);
        EXPECT_EQ(doc.Durations(), c.after) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        // Replace marks the new list as saved under its path, so only the replace case, whose rows
        // end as {7}, is unmodified afterwards.
        EXPECT_TRUE(doc.document.Modified() || c.after == Rows{7}) << c.name;
        // Each command is exactly one step of history, even a Remove of three scattered rows, so a
        // single Undo restores all five steps.
        ASSERT_TRUE(doc.document.Undo()) << c.name;
        EXPECT_EQ(doc.Durations(), (Rows{10, 20, 30, 40, 50})) << c.name;
        ASSERT_TRUE(doc.document.Redo()) << c.name;
        EXPECT_EQ(doc.Durations(), c.after) << c.name;
        // After redoing the one command nothing is left ahead in the history.
        EXPECT_FALSE(doc.document.Redo()) << c.name;
    }
}

// Commands that would change nothing make no step of the history.
TEST(ProfileDocument, CommandsThatChangeNothingLeaveNoHistory)
{
    // Each case here is a no-op or a refused command, e.g. Remove with only the indices -1 and 5,
    // which are outside the five rows, or an edit of A to 101.
    const struct {
        const char* name;
        std::function<void(ProfileDocument&)> command;
    } cases[] = {
        {"remove no valid row", [](ProfileDocument& d) { d.Remove({-1, 5}); }},
        {"move up the top rows", [](ProfileDocument& d) { d.MoveUp({0, 1}); }},
        {"move down the last row", [](ProfileDocument& d) { d.MoveDown({4}); }},
        {"duplicate nothing", [](ProfileDocument& d) { d.Duplicate({}); }},
        {"paste nothing", [](ProfileDocument& d) { d.Paste(0, {}); }},
        {"edit to the same value", [](ProfileDocument& d) { d.Edit(0, StepField::Duration, 10); }},
        {"edit out of range", [](ProfileDocument& d) { d.Edit(0, StepField::A, 101); }},
    };
    for (const auto& c : cases) {
        Document doc;
        c.command(doc.document);
        EXPECT_FALSE(doc.document.Modified()) << c.name;
        EXPECT_EQ(doc.Durations(), (std::vector<int>{10, 20, 30, 40, 50})) << c.name;
        // The one step back is the one before the command: the list the file replaced.
        ASSERT_TRUE(doc.document.Undo()) << c.name;
        // Count 0 proves the no-op added no step, because the single undo skipped straight past
        // the fixture's Replace.
        EXPECT_EQ(doc.document.Count(), 0) << c.name;
    }
    // Clearing a list that is already empty records nothing, so there is still nothing to undo.
    ProfileDocument empty;
    empty.Clear();
    EXPECT_FALSE(empty.CanUndo());
}

// The unsaved mark depends on where the history stands relative to the step that was last saved,
// not on how many commands ran.
TEST(ProfileDocument, UndoingBackToTheSavedStepsClearsTheUnsavedMark)
{
    Document doc;
    ProfileDocument& d = doc.document;
    EXPECT_FALSE(d.Modified());
    d.Insert(0, StepOf(1));
    d.Insert(0, StepOf(2));
    d.MarkSaved("saved.profile");
    EXPECT_FALSE(d.Modified());
    d.Undo();
    EXPECT_TRUE(d.Modified());
    d.Redo();
    EXPECT_FALSE(d.Modified());
    // A new command after an undo drops the saved state from the history for good.
    d.Undo();
    // This insert throws away the redo branch that held the saved state, so no later position in
    // the history counts as saved.
    d.Insert(0, StepOf(3));
    d.Undo();
    EXPECT_TRUE(d.Modified());
    d.Redo();
    EXPECT_TRUE(d.Modified());
    // Undoing the Open itself gives back the list it replaced, which no file holds.
    ProfileDocument fresh;
    fresh.Insert(0, StepOf(5));
    fresh.Replace({StepOf(6)}, "six.profile");
    EXPECT_FALSE(fresh.Modified());
    EXPECT_EQ(fresh.Path(), "six.profile");
    fresh.Undo();
    EXPECT_EQ(fresh.Step(0).duration, 5);
    EXPECT_TRUE(fresh.Modified());
    fresh.Undo();
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_TRUE(fresh.Modified());
}

// Duration allows the whole non-negative int32 range, so the value is std::int64_t, letting
// 2147483648 be passed and refused instead of wrapping around.
TEST(ProfileDocument, EditsAreCheckedAgainstTheirRanges)
{
    const struct {
        StepField field;
        std::int64_t value;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {StepField::Duration, 0, nullptr},
        {StepField::Duration, 2147483647, nullptr},
        {StepField::Duration, -1, "Duration is -1; durations are 0 to 2,147,483,647 seconds."},
        {StepField::Duration, 2147483648, "Duration is 2147483648; durations are 0 to 2,147,483,647 seconds."},
        {StepField::A, 100, nullptr},
        {StepField::A, 140, "A is 140; intensities are 0 to 100."},
        {StepField::D, -5, "D is -5; intensities are 0 to 100."},
        {StepField::Pause, 1, nullptr},
        {StepField::Pause, 2, "Pause is 2; a pause is 0 or 1."},
    };
    for (const auto& c : cases) {
        Document doc;
        // RangeRefusal returns a message naming the field heading and its range when the value is
        // out of range, and nothing when it is in range.
        const auto refusal = RangeRefusal(FieldHeading(c.field), c.field, c.value);
        EXPECT_EQ(refusal.value_or(""), c.refusal ? c.refusal : "") << c.value;
        // Edit returns true only when it accepts the value; row 1 starts with duration 20 and A
        // 20, so every accepted case here is a real change.
        const bool changed = doc.document.Edit(1, c.field, c.value);
        EXPECT_EQ(changed, c.refusal == nullptr) << c.value;
        // A refused edit must leave row 1 as it was, which is checked through its duration of 20.
        if (changed)
            EXPECT_EQ(FieldValue(doc.document.Step(1), c.field), c.value);
        else
            EXPECT_EQ(doc.document.Step(1).duration, 20);
    }
}

// The running step keeps running wherever it goes; once it is removed the
// row that followed it runs next.
TEST(ProfileDocument, TheRunningRowFollowsItsStep)
{
    // runningRow is the row of the step being run, or -1 once that step is no longer in the list;
    // runPosition is the position reported by RunPosition.
    const struct {
        const char* name;
        std::function<void(ProfileDocument&)> command;
        int runningRow;
        int runPosition;
    } cases[] = {
        {"insert above", [](ProfileDocument& d) { d.Insert(0, StepOf(1)); }, 3, 3},
        {"insert below", [](ProfileDocument& d) { d.Insert(3, StepOf(1)); }, 2, 2},
        {"remove above", [](ProfileDocument& d) { d.Remove({0, 1}); }, 0, 0},
        {"remove the running step", [](ProfileDocument& d) { d.Remove({2, 3}); }, -1, 1},
        {"move it up", [](ProfileDocument& d) { d.MoveUp({2}); }, 1, 1},
        {"move the row above it down", [](ProfileDocument& d) { d.MoveDown({1}); }, 1, 1},
        {"duplicate it", [](ProfileDocument& d) { d.Duplicate({2}); }, 2, 2},
        {"clear", [](ProfileDocument& d) { d.Clear(); }, -1, -1},
        {"open keeps the step index", [](ProfileDocument& d) { d.Replace({}, "x.profile"); }, 2, 2},
        {"undo of removing it brings it back", [](ProfileDocument& d) { d.Remove({1, 2}); d.Undo(); }, 2, 2},
        {"undo of clear brings it back", [](ProfileDocument& d) { d.Clear(); d.Undo(); }, 2, 2},
        {"undo of removals apart", [](ProfileDocument& d) { d.Remove({0, 2, 4}); d.Undo(); }, 2, 2},
        {"a paste where it was is no undo", [](ProfileDocument& d) { d.Remove({2}); d.Paste(2, {StepOf(9)}); },
         -1, 1},
        {"redo removes it again", [](ProfileDocument& d) { d.Remove({2}); d.Undo(); d.Redo(); }, -1, 1},
    };
    for (const auto& c : cases) {
        Document doc;
        // Row 2, the 30 s step, is running before each command.
        doc.document.SetRunPosition(2);
        c.command(doc.document);
        // Removing rows 2 and 3 leaves 10, 20, 50: the running row becomes -1 and the position
        // drops to 1. A paste at row 2 does not bring the running step back, because it is a new
        // step and not an undo.
        EXPECT_EQ(doc.document.RunningRow(), c.runningRow) << c.name;
        EXPECT_EQ(doc.document.RunPosition(), c.runPosition) << c.name;
    }
    // A document whose run position was never set reports no running row, even after an insert.
    Document idle;
    idle.document.Insert(0, StepOf(1));
    EXPECT_EQ(idle.document.RunningRow(), -1);
}

// A listener hears every change before and after it, for undo as well.
TEST(ProfileDocument, TheListenerHearsEachChangeAroundIt)
{
    // The listener keeps a pointer to the document so that each After can record the row count at
    // that moment.
    struct Listener : IDocumentListener {
        const ProfileDocument* document = nullptr;
        std::vector<std::string> heard;
        void Before(const RowChange& change) override { heard.push_back("before " + Name(change)); }
        void After(const RowChange& change) override
        {
            heard.push_back("after " + Name(change) + " " + std::to_string(document->Count()));
        }
        void HistoryChanged() override { heard.push_back("history"); }
        static std::string Name(const RowChange& change)
        {
            // change.index() is the alternative that RowChange holds, so these names must stay in
            // the same order as the alternatives of that type.
            static const char* const names[] = {"insert", "remove", "set", "reorder", "replace"};
            return names[change.index()];
        }
    };
    Document doc;
    Listener listener;
    listener.document = &doc.document;
    doc.document.SetListener(&listener);
    // Removing two rows is reported as two separate removals, with counts 4 and then 3, followed
    // by a single history notice. The undo inserts the rows back one at a time, with counts 4 and
    // then 5, and then sends its own history notice.
    doc.document.Remove({0, 2});
    doc.document.Undo();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"before remove", "after remove 4", "before remove", "after remove 3", "history",
                                        "before insert", "after insert 4", "before insert", "after insert 5",
                                        "history"}));
}

}  // namespace
