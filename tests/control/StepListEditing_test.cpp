/*
 * Drives the step list of a profile window through real key clicks, its context menu, in-place
 * cell editors and the clipboard. It checks row order, selection, undo history, the unsaved mark,
 * CSV open and save, refused values and the running step. The fixture opens a ProfileRig, makes it
 * the active window, adds four steps and focuses the list. Keys go to whichever widget holds
 * focus, so a test that clicks a button focuses the list again before sending keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

#include "ProfileRig.h"
#include "ProfileRun.h"
#include "TempFolder.h"

namespace {

using Texts = std::vector<std::string>;

// The step list edited through its keys, menu and cells, in the real window.
class StepListEditing : public testing::Test {
protected:
    // Rows 0 to 3 get durations 1 to 4 seconds and A of 10 to 40, so the whole list lasts 1+2+3+4
    // = 10 seconds, as the length label shows.
    void SetUp() override
    {
        rig.Open();
        // Qt delivers window shortcuts such as Ctrl+Z only to the active window, so without this
        // the key tests would reach no action.
        QApplication::setActiveWindow(rig.window.get());
        for (int duration = 1; duration <= 4; ++duration)
            rig.Add({duration, duration * 10, 0, 0, 0, false});
        rig.List()->setFocus();
    }

    Texts Durations() const
    {
        Texts durations;
        for (int row = 0; row < rig.Rows(); ++row)
            durations.push_back(rig.RowTexts(row)[0]);
        return durations;
    }

    void Select(std::initializer_list<int> rows)
    {
        QItemSelectionModel* selection = rig.List()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(rig.List()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // selectedRows comes back in no promised order, so the rows are sorted before being compared
    // with fixed lists.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& index : rig.List()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends to the focus widget rather than the list, so a key lands where focus really is,
        // for example in an open cell editor.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // Opens the cell's editor with F2, types text and ends with `key`.
    void EditCell(int row, int column, const QString& text, Qt::Key key)
    {
        QTreeView* list = rig.List();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, column));
        // F2 opens the editor when the view allows editing by key; the editor then holds focus,
        // which the cast below relies on.
        QTest::keyClick(list, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typed text replace the old value instead of being inserted
        // into it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        // The commit is queued, and a refusal's message after it.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    ProfileRig rig{1};
};

TEST_F(StepListEditing, KeysMoveDuplicateAndRemoveTheSelectedRowsAndKeepThemSelected)
{
    Select({0, 2});
    // Rows 0 and 2 each move down one place, swapping 1 with 2 and 3 with 4, and the selection
    // moves with them to rows 1 and 3.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"2", "1", "4", "3"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));

    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));

    // The copies go in as one block after the last selected row, so copies of 1 and 3 land at rows
    // 3 and 4, while the selection stays on the originals at 0 and 2.
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "1", "3", "4"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));

    // Delete removes the still-selected originals at rows 0 and 2 from 1,2,3,1,3,4, leaving
    // 2,1,3,4.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Durations(), (Texts{"2", "1", "3", "4"}));

    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(StepListEditing, UndoAndRedoKeysWalkTheHistoryAndTheSavedStateHasNoUnsavedMark)
{
    TempFolder folder;
    rig.prompts.fileAnswers.push_back(folder.File("four.profile"));
    // The file name is queued before Save is clicked, for the save prompt to take.
    rig.Click(IDC_SAVE);
    ASSERT_FALSE(rig.window->HasUnsavedSteps());
    Select({3});
    rig.List()->setFocus();
    Key(Qt::Key_Delete);
    EXPECT_TRUE(rig.window->HasUnsavedSteps());
    EXPECT_TRUE(rig.window->windowTitle().contains('*'));

    // Undoing back to the state just saved clears both the flag and the title's '*', so the
    // unsaved mark follows the saved point in the history, not merely whether edits were made.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "4"}));
    EXPECT_FALSE(rig.window->HasUnsavedSteps());
    EXPECT_FALSE(rig.window->windowTitle().contains('*'));
    // Ctrl+Shift+Z redoes the delete; the Ctrl+Z then Ctrl+Y pair below shows that Ctrl+Y also
    // redoes, though the menu lists only Ctrl+Shift+Z.
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3"}));

    // Clear All and Open ask nothing now that they can be undone.
    rig.Click(IDC_CLEAR_ALL);
    EXPECT_EQ(rig.Rows(), 0);
    rig.prompts.fileAnswers.push_back(folder.File("four.profile"));
    rig.Click(IDC_OPEN);
    EXPECT_EQ(rig.Rows(), 4);
    EXPECT_TRUE(rig.prompts.messages.empty());
    rig.List()->setFocus();
    // The first undo steps back over Open to the empty list, the second over Clear All to the
    // three steps left by the redone delete.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rig.Rows(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3"}));
}

TEST_F(StepListEditing, ACellIsEditedInPlaceAndEnterCommitsOnlyTheEdit)
{
    EditCell(1, 0, "45", Qt::Key_Return);
    EXPECT_EQ(Durations(), (Texts{"1", "45", "3", "4"}));
    EXPECT_TRUE(rig.prompts.messages.empty());

    // Key_Enter is the keypad key, Key_Return the main one; the row count staying at 4 shows that
    // neither does anything beyond committing the edit.
    EditCell(2, 1, "100", Qt::Key_Enter);
    EXPECT_EQ(rig.RowTexts(2)[1], "100");
    EXPECT_EQ(rig.Rows(), 4);
}

TEST_F(StepListEditing, ADoubleClickedPauseCellIsACheckBox)
{
    QTreeView* list = rig.List();
    const QRect cell = list->visualRect(list->model()->index(1, 5));
    // A double click is a press and release, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto* box = qobject_cast<QCheckBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    // Space toggles the box and Return commits it; the pause column then reads "X", where an
    // unpaused row shows a single space.
    QTest::keyClick(box, Qt::Key_Space);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rig.RowTexts(1)[5], "X");
    EXPECT_EQ(rig.Rows(), 4);
}

TEST_F(StepListEditing, OpenAndSaveTakeCsvAndARefusedCsvLeavesTheList)
{
    TempFolder folder;
    rig.prompts.fileAnswers.push_back(folder.File("four.csv"));
    rig.Click(IDC_SAVE);
    std::ifstream saved(folder.File("four.csv"));
    std::stringstream text;
    text << saved.rdbuf();
    // One header line, then one line per step in column order with plain numbers and an unpaused
    // step written as 0.
    EXPECT_EQ(text.str(), "seconds,A,B,C,D,pause\n1,10,0,0,0,0\n2,20,0,0,0,0\n3,30,0,0,0,0\n4,40,0,0,0,0\n");
    EXPECT_FALSE(rig.window->HasUnsavedSteps());

    // The second line of the file, after the header, has five values where six are expected, so
    // the whole file must be refused and the four rows kept.
    std::ofstream(folder.File("bad.csv")) << "seconds,A,B,C,D,pause\n1,2,3,4,5\n";
    rig.prompts.fileAnswers.push_back(folder.File("bad.csv"));
    rig.Click(IDC_OPEN);
    EXPECT_EQ(rig.prompts.Texts(),
              (Texts{"\u201Cbad.csv\u201D could not be opened. Line 2: 5 values, 6 expected. The step list was left as it "
                     "was."}));
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "4"}));

    rig.Click(IDC_CLEAR_ALL);
    rig.prompts.fileAnswers.push_back(folder.File("four.csv"));
    rig.Click(IDC_OPEN);
    // Display cells are padded: intensities right-aligned to three characters and a false pause
    // shown as one space, while the CSV holds plain numbers.
    EXPECT_EQ(rig.RowTexts(3), (Texts{"4", " 40", "  0", "  0", "  0", " "}));
    // A freshly opened file counts as saved, as it does after Save.
    EXPECT_FALSE(rig.window->HasUnsavedSteps());
}

TEST_F(StepListEditing, EscapeDropsTheEditAndLeavesTheWindowOpen)
{
    EditCell(1, 0, "99", Qt::Key_Escape);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "4"}));
    EXPECT_TRUE(rig.window->isVisible());
    EXPECT_TRUE(rig.prompts.messages.empty());
}

// 2147483648 is one past the largest 32-bit int, the top of the stated duration range; a
// non-number is quoted in curly quotes instead of being given a range.
TEST_F(StepListEditing, AValueOutOfRangeIsRefusedWithItsRangeAndTheCellKeepsItsValue)
{
    const struct {
        int column;
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "140", "A is 140; intensities are 0 to 100."},
        {0, "-1", "Duration is -1; durations are 0 to 2,147,483,647 seconds."},
        {0, "2147483648", "Duration is 2147483648; durations are 0 to 2,147,483,647 seconds."},
        {1, "ten", "A is \u201Cten\u201D, not a whole number."},
    };
    // Messages are cleared each round so each case sees only its own refusal; ASSERT stops at the
    // first wrong message.
    for (const auto& c : cases) {
        rig.prompts.messages.clear();
        EditCell(0, c.column, c.typed, Qt::Key_Return);
        ASSERT_EQ(rig.prompts.Texts(), (Texts{c.message})) << c.typed;
        // Row 0 keeps its set-up values, duration 1 and A 10, shown with the list's padding.
        EXPECT_EQ(rig.RowTexts(0), (Texts{"1", " 10", "  0", "  0", "  0", " "})) << c.typed;
    }
}

TEST_F(StepListEditing, CopiedRowsPasteBackAsTabSeparatedText)
{
    Select({0, 1});
    Key(Qt::Key_C, Qt::ControlModifier);
    // Copy writes the selected rows as tab-separated lines with the same six fields as a CSV line,
    // but with no header.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "1\t10\t0\t0\t0\t0\n2\t20\t0\t0\t0\t0\n");
    Select({3});
    // With row 3 selected, the two copied steps go in at row 3, pushing the 4-second step to row
    // 5, and the pasted rows become the selection.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Durations(), (Texts{"1", "2", "3", "1", "2", "4"}));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));

    // A line of five fields is refused with the same line-and-count wording as a bad CSV, and no
    // rows are added.
    QApplication::clipboard()->setText("1\t2\t3\t4\t5\n");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rig.prompts.Texts(), (Texts{"The steps could not be pasted. Line 1: 5 values, 6 expected."}));
    EXPECT_EQ(rig.Rows(), 6);
}

TEST_F(StepListEditing, TheContextMenuOffersTheListsCommandsAndRunsFromARow)
{
    Texts entries;
    // The list's own actions serve as its context menu, so their order is the menu's order;
    // PortableText spells shortcuts the same on every platform, and Run From Here has no shortcut,
    // hence its trailing space.
    for (QAction* action : rig.List()->actions())
        if (!action->isSeparator())
            entries.push_back(action->text().toStdString() + " " +
                              action->shortcut().toString(QKeySequence::PortableText).toStdString());
    EXPECT_EQ(entries, (Texts{"Move Up Ctrl+Up", "Move Down Ctrl+Down", "Duplicate Ctrl+D", "Remove Del",
                              "Select All Ctrl+A", "Copy Ctrl+C", "Paste Ctrl+V", "Run From Here ", "Undo Ctrl+Z",
                              "Redo Ctrl+Shift+Z"}));
    EXPECT_EQ(rig.List()->contextMenuPolicy(), Qt::ActionsContextMenu);

    Select({2});
    // Recorded commands are forgotten before the trigger, so the comparison sees only what the run
    // sends.
    rig.ForgetCommands();
    for (QAction* action : rig.List()->actions())
        if (action->text() == "Run From Here")
            action->trigger();
    ASSERT_TRUE(rig.window->ProfileRunning());
    EXPECT_EQ(rig.window->RunningStep(), 2);
    // Row 2 has A at 30, so starting there sends a single On at the level for 30 percent, and Run
    // Once ends up ticked as the run's mode.
    EXPECT_EQ(rig.Commands(0), (CommandList{On(PercentToLevel(30))}));
    EXPECT_TRUE(rig.Ticked(IDC_RUN_ONCE));
}

// The running step keeps running where it moves; what follows it runs next.
TEST_F(StepListEditing, TheRunningStepFollowsItsRow)
{
    rig.Click(IDC_RUN_ONCE);
    ASSERT_EQ(rig.window->RunningStep(), 0);
    Select({0});
    rig.List()->setFocus();
    // Two moves down carry the running step from row 0 to row 2, giving 2,3,1,4; the running index
    // and the bold font follow it there.
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(rig.window->RunningStep(), 2);
    EXPECT_TRUE(rig.List()->model()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(rig.List()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    rig.ForgetCommands();
    // When the step timer fires, the run goes on with row 3, the 4-second step with A at 40,
    // instead of replaying the rows it passed.
    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    EXPECT_EQ(rig.window->RunningStep(), 3);
    EXPECT_EQ(rig.Commands(0), (CommandList{On(PercentToLevel(40))}));
}

// Clear All during a run, undone before the step ends: the run goes on as if
// nothing had happened.
TEST_F(StepListEditing, UndoingClearAllDuringARunGivesTheRunItsStepsBack)
{
    rig.Click(IDC_RUN_ONCE);
    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    ASSERT_EQ(rig.window->RunningStep(), 1);
    // Clear All while step 1 runs; the undo must restore both the rows and the running index, so
    // the next step still sends A at 30 from row 2.
    rig.Click(IDC_CLEAR_ALL);
    rig.List()->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rig.Rows(), 4);
    EXPECT_EQ(rig.window->RunningStep(), 1);
    EXPECT_TRUE(rig.List()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    rig.ForgetCommands();
    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    EXPECT_EQ(rig.window->RunningStep(), 2);
    EXPECT_EQ(rig.Commands(0), (CommandList{On(PercentToLevel(30))}));
}

TEST_F(StepListEditing, TheProfilesLengthIsShownBesideTheListAndCountsDownDuringARun)
{
    const auto* length = rig.window->findChild<QLabel*>("profileLength");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10");
    Select({0});
    Key(Qt::Key_D, Qt::ControlModifier);
    // Duplicating row 0 adds its 1 second, giving 5 steps and 11 seconds; the undo below brings
    // back four steps and 10 seconds.
    EXPECT_EQ(length->text().toStdString(), "5 steps, 00:00:11");
    Key(Qt::Key_Z, Qt::ControlModifier);

    // Run Forever counts down one pass.
    rig.Click(IDC_RUN_FOREVER);
    // Run Forever adds a countdown for one pass; the step timer ends the 1-second step 0, leaving
    // 9, and each tick timer firing takes one more second off.
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10, 00:00:10 left");
    ASSERT_TRUE(rig.timers.RunUntil(STEP_TIMER));
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10, 00:00:09 left");
    ASSERT_TRUE(rig.timers.RunUntil(TICK_TIMER));
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10, 00:00:08 left");
    // After eight more timer firings the countdown shows a full 10 seconds again.
    for (int second = 0; second < 8; ++second)
        rig.timers.FireNext();
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10, 00:00:10 left");
    // Clicking Run Forever again removes the countdown, leaving only the count and the total.
    rig.Click(IDC_RUN_FOREVER);
    EXPECT_EQ(length->text().toStdString(), "4 steps, 00:00:10");
}

}  // namespace
