/*
 * Tests the profile step list and its entry boxes through ProfileRig: column headings and widths,
 * how Add reads typed text and shows it, where a new step goes relative to the selection mark, how
 * Remove Step and Clear All treat the mark and the boxes, and the keyboard shortcuts. SetUp opens
 * a fresh window for each test. Each test then types into boxes and clicks buttons or rows as an
 * operator would, and reads back the model's cell texts. The selection mark is the row that new
 * steps go before and that Remove Step removes. It outlives a deselection but not the removal of
 * its own row.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>

#include "ProfileRig.h"

namespace {

using Row = std::vector<std::string>;

// Fixture that opens a new main window before each test. Its rig is built with zero controllers,
// since these tests touch only the list, its buttons and the entry boxes.
class ProfileEditor : public testing::Test {
protected:
    void SetUp() override { rig.Open(); }

    // Three rows told apart by their duration: 1, 2 and 3 seconds.
    void AddThreeRows()
    {
        for (int duration = 1; duration <= 3; ++duration)
            rig.Add({duration, 0, 0, 0, 0, false});
    }

    // Reads column 0 of every row. AddThreeRows gives each row a different duration, so this list
    // alone shows the row order.
    std::vector<std::string> Durations() const
    {
        std::vector<std::string> durations;
        for (int row = 0; row < rig.Rows(); ++row)
            durations.push_back(rig.RowTexts(row)[0]);
        return durations;
    }

    // Zero controllers: ProfileRig passes the count to MainWindowRig, and ForgetCommands then has
    // no panel to clear.
    ProfileRig rig{0};
};

TEST_F(ProfileEditor, ListShowsSixColumns)
{
    QHeaderView* header = rig.List()->header();
    const char* headings[] = {"Duration", "A", "B", "C", "D", "Pause"};
    const int widths[] = {65, 30, 30, 30, 30, 42};
    ASSERT_EQ(rig.List()->model()->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(rig.List()->model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
        // The given widths are the least a column gets: a heading or value wider than that widens it.
        EXPECT_GE(header->sectionSize(column), widths[column]) << headings[column];
        // Besides the fixed minimum, each section must be at least its own size hint, which makes
        // room for the heading text.
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << headings[column];
    }
    EXPECT_EQ(rig.Rows(), 0);
}

// Durations of 1000 s and more were cut to "1…" in a 65 px column; the
// header stopped short of the list's right edge, and a selected row's
// highlight with it.
TEST_F(ProfileEditor, EveryColumnShowsItsWholeValueAndTheHeaderFillsTheList)
{
    QTreeView* list = rig.List();
    QHeaderView* header = list->header();
    // Durations of one, four and nine digits, with all four percents at 100 and the pause mark
    // set, so every column holds long text.
    for (int duration : {5, 1000, 123456789})
        rig.Add({duration, 100, 100, 100, 100, true});
    // Typed straight into the duration box, with the other boxes left as the last Add set them:
    // the most negative 32-bit value, the longest text a duration can have.
    rig.SetText(IDC_DURATION, "-2147483648");
    rig.Click(IDC_ADD);
    ASSERT_EQ(rig.Rows(), 4);
    QApplication::processEvents();

    // Text is measured in bold because a running step's row is drawn in bold, and its cells must
    // still fit.
    QFont bold = list->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int sum = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < rig.Rows(); ++row) {
            const QString text = list->model()->index(row, column).data().toString();
            // The section must be strictly wider than the bold text, not merely equal to it.
            EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
        sum += header->sectionSize(column);
    }
    // The sections together reach at least the viewport's width, so a selected row's highlight
    // spans the whole list.
    EXPECT_GE(sum, list->viewport()->width());
    EXPECT_TRUE(list->allColumnsShowFocus());

    // A wider list: the last column takes the new room.
    list->resize(list->width() + 120, list->height());
    QApplication::processEvents();
    int widened = 0;
    for (int column = 0; column < 6; ++column)
        widened += header->sectionSize(column);
    // After the list widens the sum equals the viewport width exactly, so the new room is used
    // rather than left blank.
    EXPECT_EQ(widened, list->viewport()->width());

    // Rows far below the visible ones count too.
    for (int row = 0; row < 40; ++row)
        rig.Add({1, 0, 0, 0, 0, false});
    // Added after forty short rows, so it lies below the visible area. Column 0 must still widen
    // to fit its seven digits.
    rig.Add({9999999, 0, 0, 0, 0, false});
    QApplication::processEvents();
    EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance("9999999"));
}

struct AddCase {
    const char* duration;
    const char* percents[4];
    bool pause;
    Row row;
};

TEST_F(ProfileEditor, AddShowsTheStepAsTyped)
{
    // Each case holds the typed texts and the expected cells. An empty box counts as 0, trailing
    // junk is dropped ("12x" gives 12), and letters give 0. Percents are right-aligned to three
    // characters but not cut ("1234"), and the pause column shows X or a space.
    const AddCase cases[] = {
        {"", {"", "", "", ""}, true, {"0", "  0", "  0", "  0", "  0", "X"}},
        {"30", {"40", "100", "0", "5"}, false, {"30", " 40", "100", "  0", "  5", " "}},
        {"-7", {"1234", "-5", "abc", "12x"}, false, {"-7", "1234", " -5", "  0", " 12", " "}},
    };
    // Nothing is selected, so each Add appends and the case index is also its row.
    int row = 0;
    for (const AddCase& c : cases) {
        rig.SetText(IDC_DURATION, c.duration);
        for (int panel = 0; panel < 4; ++panel)
            rig.SetText(IDC_STEP_PERCENTS[panel], c.percents[panel]);
        rig.Control<QCheckBox>(IDC_PAUSE_AFTER_STEP)->setChecked(c.pause);
        rig.Click(IDC_ADD);
        EXPECT_EQ(rig.RowTexts(row++), c.row) << "duration box " << c.duration;
        // The entry boxes keep what was typed for the next step.
        EXPECT_EQ(rig.Text(IDC_DURATION), c.duration);
        EXPECT_EQ(rig.Text(IDC_PERCENT_D), c.percents[3]);
    }
    EXPECT_EQ(rig.Rows(), 3);
}

TEST_F(ProfileEditor, AddLeavesTheDurationBoxFocusedWithAllItsTextSelected)
{
    // Focus lands on a widget only in the active window, so the window is made active first.
    QApplication::setActiveWindow(rig.window.get());
    rig.Add({45, 1, 2, 3, 4, false});
    auto* duration = rig.Control<QLineEdit>(IDC_DURATION);
    EXPECT_EQ(QApplication::focusWidget(), duration);
    EXPECT_EQ(duration->selectedText(), "45");
}

TEST_F(ProfileEditor, AddInsertsBeforeTheClickedRow)
{
    AddThreeRows();
    // Clicking row 1 selects it and puts the mark there. The following Add inserts before that
    // row, giving 1, 9, 2, 3.
    rig.ClickRow(1);
    EXPECT_TRUE(rig.window->StepSelected());
    EXPECT_EQ(rig.window->SelectionMark(), 1);

    rig.Add({9, 0, 0, 0, 0, false});

    EXPECT_EQ(Durations(), (std::vector<std::string>{"1", "9", "2", "3"}));
    // The clicked step moved down and is still the one new steps go before.
    EXPECT_EQ(rig.window->SelectionMark(), 2);
    rig.Add({8, 0, 0, 0, 0, false});
    EXPECT_EQ(Durations(), (std::vector<std::string>{"1", "9", "8", "2", "3"}));
}

TEST_F(ProfileEditor, ClickingEmptySpaceDeselectsButKeepsTheMark)
{
    AddThreeRows();
    rig.ClickRow(0);
    // A click on blank space below the rows clears the selection.
    rig.ClickBelowRows();

    EXPECT_FALSE(rig.window->StepSelected());
    EXPECT_EQ(rig.window->SelectionMark(), 0);
    EXPECT_TRUE(rig.List()->selectionModel()->selectedRows().isEmpty());

    // With no row selected the kept mark is not used: the step is appended, and Remove Step
    // removes nothing.
    rig.Add({9, 0, 0, 0, 0, false});
    EXPECT_EQ(Durations(), (std::vector<std::string>{"1", "2", "3", "9"}));
    rig.Click(IDC_REMOVE_STEP);
    EXPECT_EQ(rig.Rows(), 4);
}

TEST_F(ProfileEditor, StepSelectedFollowsTheLastChange)
{
    AddThreeRows();
    EXPECT_FALSE(rig.window->StepSelected());
    rig.ClickRow(0);
    EXPECT_TRUE(rig.window->StepSelected());
    // Another row: the old one is deselected, the new one selected.
    rig.ClickRow(2);
    EXPECT_TRUE(rig.window->StepSelected());
    EXPECT_EQ(rig.window->SelectionMark(), 2);
    // Ctrl+click on the only selected row deselects it.
    rig.ClickRow(2, Qt::ControlModifier);
    EXPECT_FALSE(rig.window->StepSelected());
    EXPECT_EQ(rig.window->SelectionMark(), 2);
}

TEST_F(ProfileEditor, RemoveStepBeforeAnySelectionDoesNothing)
{
    AddThreeRows();
    // -1 means there is no mark yet, so Remove Step must leave all three rows.
    EXPECT_EQ(rig.window->SelectionMark(), -1);
    rig.Click(IDC_REMOVE_STEP);
    EXPECT_EQ(Durations(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ProfileEditor, RemoveStepRemovesOnlyTheRowAtTheMark)
{
    AddThreeRows();
    rig.SetText(IDC_DURATION, "77");
    rig.ClickRow(0);
    // Ctrl+click adds row 1 to the selection and moves the mark to it. Only the marked row goes,
    // leaving 1 and 3.
    rig.ClickRow(1, Qt::ControlModifier);
    ASSERT_EQ(rig.List()->selectionModel()->selectedRows().size(), 2);

    rig.Click(IDC_REMOVE_STEP);

    EXPECT_EQ(Durations(), (std::vector<std::string>{"1", "3"}));
    // Remove Step leaves the entry boxes as typed.
    EXPECT_EQ(rig.Text(IDC_DURATION), "77");
    // The removed row took the mark with it: a second press removes nothing.
    EXPECT_EQ(rig.window->SelectionMark(), -1);
    rig.Click(IDC_REMOVE_STEP);
    EXPECT_EQ(rig.Rows(), 2);
}

TEST_F(ProfileEditor, ClearAllEmptiesTheListAndResetsTheEntryBoxes)
{
    AddThreeRows();
    rig.ClickRow(1);
    // Cleared here so the check below shows that Clear All ticks it again.
    rig.Control<QCheckBox>(IDC_PAUSE_AFTER_STEP)->setChecked(false);

    rig.Click(IDC_CLEAR_ALL);

    EXPECT_EQ(rig.Rows(), 0);
    EXPECT_EQ(rig.window->SelectionMark(), -1);
    for (int id : {IDC_DURATION, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
        EXPECT_EQ(rig.Text(id), "") << "box " << id;
    EXPECT_TRUE(rig.Ticked(IDC_PAUSE_AFTER_STEP));

    rig.Add({5, 0, 0, 0, 0, false});
    EXPECT_EQ(Durations(), (std::vector<std::string>{"5"}));
}

TEST_F(ProfileEditor, EntryBoxesStartEmptyWithThePauseBoxCleared)
{
    for (int id : {IDC_DURATION, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
        EXPECT_EQ(rig.Text(id), "") << "box " << id;
    // At start the pause box is unticked, unlike after Clear All, which ticks it.
    EXPECT_FALSE(rig.Ticked(IDC_PAUSE_AFTER_STEP));
}

}  // namespace

// Ctrl+O and Ctrl+S press Open and Save; Delete in the step list presses
// Remove Step, and nowhere else.
TEST_F(ProfileEditor, ShortcutsPressTheirButtons)
{
    // Key presses trigger shortcuts only in the active window.
    QApplication::setActiveWindow(rig.window.get());
    rig.Add({5, 10, 20, 30, 40, false});
    rig.Add({6, 10, 20, 30, 40, false});
    auto* list = rig.Control<QTreeView>(IDC_STEP_LIST);

    rig.Control(IDC_DURATION)->setFocus();
    // With focus in an entry box, Ctrl+O and Ctrl+S each open their file dialog, and each dialog
    // is recorded in prompts.dialogs.
    QTest::keyClick(rig.Control(IDC_DURATION), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(rig.Control(IDC_DURATION), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(rig.prompts.dialogs.size(), 2u);
    EXPECT_EQ(rig.prompts.dialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(rig.prompts.dialogs[1].kind, FileDialogKind::Save);

    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Delete with focus in the duration box removes nothing even though row 0 is selected. The
    // same key only removes a step while the list has focus.
    QTest::keyClick(rig.Control(IDC_DURATION), Qt::Key_Delete);
    EXPECT_EQ(list->model()->rowCount(), 2);

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->model()->rowCount(), 1);
}
