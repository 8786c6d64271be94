/*
 * Tests opening and saving profiles through the main window. It covers the 24-byte record layout,
 * round trips, the question asked for files that hold no whole number of records, and the messages
 * shown for targets that cannot be opened. It also checks that a failed write keeps the old file,
 * that the title shows the file name and an unsaved mark, and that a run goes on after a file is
 * opened during it. File dialogs are answered by queuing a path, or nullopt for Cancel, in
 * rig.prompts.fileAnswers before pressing Open or Save. Every message the window shows is
 * collected in rig.prompts, and each test works in its own TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <QCheckBox>
#include <QSignalSpy>

#include "FileSizeLimit.h"
#include "ProfileFile.h"
#include "ProfileRig.h"
#include "TempFolder.h"

namespace {

using Row = std::vector<std::string>;

// Builds one step as stored on disk: five 32-bit values, each written low byte first, then the
// pause byte and three filler bytes, 24 bytes in all. For example Record(5, 7, ...) begins 05 00
// 00 00 07 00 00 00.
Bytes Record(std::int32_t duration, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
             std::uint8_t pause, std::uint8_t filler = 0)
{
    Bytes bytes;
    for (std::int32_t value : {duration, a, b, c, d})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    bytes.push_back(pause);
    bytes.insert(bytes.end(), 3, filler);
    return bytes;
}

// Concatenates records and fragments, in order, into one file image.
Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ProfileFiles : public testing::Test {
protected:
    void SetUp() override { rig.Open(); }

    // Queues the path as the answer to the next file dialog, then presses Open. SaveFile does the
    // same with Save.
    void OpenFile(const std::string& path)
    {
        rig.prompts.fileAnswers.push_back(path);
        rig.Click(IDC_OPEN);
    }

    void SaveFile(const std::string& path)
    {
        rig.prompts.fileAnswers.push_back(path);
        rig.Click(IDC_SAVE);
    }

    std::vector<Row> AllRows() const
    {
        std::vector<Row> rows;
        for (int row = 0; row < rig.Rows(); ++row)
            rows.push_back(rig.RowTexts(row));
        return rows;
    }

    // The operator's entry boxes as typed, to see whether Clear All ran.
    void FillEntryBoxes()
    {
        for (int id : {IDC_DURATION, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
            rig.SetText(id, "12");
        rig.Control<QCheckBox>(IDC_PAUSE_AFTER_STEP)->setChecked(false);
    }

    void ExpectEntryBoxes(const char* text, bool pauseTicked)
    {
        for (int id : {IDC_DURATION, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D})
            EXPECT_EQ(rig.Text(id), text) << "box " << id;
        EXPECT_EQ(rig.Ticked(IDC_PAUSE_AFTER_STEP), pauseTicked);
    }

    // A file's box: its text, an error icon, and the folder in its details.
    void ExpectFileMessage(const std::string& text, const std::string& folderPath)
    {
        ASSERT_EQ(rig.prompts.messages.size(), 1u);
        const Message& message = rig.prompts.messages[0];
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.caption, "");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.owner, rig.Owner());
        ASSERT_FALSE(rig.prompts.details.empty());
        // Only the last detail line is checked, and it must name the folder that holds the file.
        EXPECT_EQ(rig.prompts.details.back(), "Folder: " + folderPath);
    }

    // A question of the window's own, with the window as its owner.
    void ExpectPlainMessage(const std::string& text)
    {
        ASSERT_EQ(rig.prompts.messages.size(), 1u);
        EXPECT_EQ(rig.prompts.messages[0].text, text);
        EXPECT_EQ(rig.prompts.messages[0].owner, rig.Owner());
    }

    // No controllers, since these tests need only the list and the files. The run test below
    // builds its own two-controller rig.
    ProfileRig rig{0};
    TempFolder folder;
};

TEST_F(ProfileFiles, SavedProfileOpensAgainAsTheSameRows)
{
    rig.Add({30, 40, 100, 0, 5, false});
    rig.Add({-1, 1000, -5, 7, 0, true});
    rig.Add({0, 0, 0, 0, 0, true});
    const std::vector<Row> rows = AllRows();

    // A name typed without an extension gets ".profile".
    SaveFile(folder.File("evening"));
    const std::string saved = folder.File("evening.profile");
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Three rows of 24 bytes each make 72 bytes.
    EXPECT_EQ(std::filesystem::file_size(saved), 72u);
    EXPECT_TRUE(rig.prompts.messages.empty());

    rig.Click(IDC_CLEAR_ALL);
    OpenFile(saved);
    EXPECT_EQ(AllRows(), rows);

    ASSERT_EQ(rig.prompts.dialogs.size(), 2u);
    const FileDialog& save = rig.prompts.dialogs[0];
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.title, "Save Profile");
    // Pairs of label and pattern separated by '|', ending in "||"; the Open dialog must use the
    // same string.
    EXPECT_EQ(save.filter, "Profiles (*.profile)|*.profile|Profiles as CSV (*.csv)|*.csv|All Files (*.*)|*.*||");
    EXPECT_EQ(save.defaultExtension, ".profile");
    const FileDialog& open = rig.prompts.dialogs[1];
    EXPECT_EQ(open.kind, FileDialogKind::Open);
    EXPECT_EQ(open.title, "Open Profile");
    EXPECT_EQ(open.filter, save.filter);
    EXPECT_EQ(open.defaultExtension, "");
}

TEST_F(ProfileFiles, SavedBytesAreTheRecordsInListOrder)
{
    rig.Add({5, 7, 0, 0, 0, true});
    rig.Add({6, 0, 0, 0, 100, false});
    SaveFile(folder.File("two.profile"));
    // The bytes match hand-built records: a ticked pause writes 1, an unticked one 0, and records
    // follow list order.
    EXPECT_EQ(ReadBytes(folder.File("two.profile")), Joined({Record(5, 7, 0, 0, 0, 1), Record(6, 0, 0, 0, 100, 0)}));
}

TEST_F(ProfileFiles, OpenReplacesTheListWithTheFilesRowsInOrder)
{
    rig.Add({99, 0, 0, 0, 0, false});
    FillEntryBoxes();
    // Pause byte 2 must still show as ticked, and the filler bytes 0xAB and 0xCD are ignored. The
    // values -1 and 1000 come through as stored.
    WriteBytes(folder.File("two.profile"), Joined({Record(5, 7, 100, -1, 1000, 2, 0xAB), Record(8, 0, 0, 0, 0, 0, 0xCD)}));

    OpenFile(folder.File("two.profile"));

    EXPECT_EQ(AllRows(), (std::vector<Row>{{"5", "  7", "100", " -1", "1000", "X"}, {"8", "  0", "  0", "  0", "  0", " "}}));
    // Opening also empties the entry boxes and ticks the pause box, as Clear All does.
    ExpectEntryBoxes("", true);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST_F(ProfileFiles, AnEmptyFileGivesAnEmptyList)
{
    rig.Add({99, 0, 0, 0, 0, false});
    FillEntryBoxes();
    WriteBytes(folder.File("empty.profile"), {});

    OpenFile(folder.File("empty.profile"));

    EXPECT_EQ(rig.Rows(), 0);
    ExpectEntryBoxes("", true);
}

TEST_F(ProfileFiles, ATrailingFragmentBecomesAFinalZeroFilledRow)
{
    // Five bytes: a duration of 7 in the first four, and a single low byte of 9 for panel A. The
    // rest of that record reads as zeros, giving the row 7, 9, 0, 0, 0 with no pause.
    const Bytes fragment{7, 0, 0, 0, 9};
    WriteBytes(folder.File("odd.profile"), Joined({Record(1, 2, 3, 4, 5, 0), fragment}));

    // Yes to the question that a 29-byte file raises, since 29 is not a multiple of 24.
    rig.prompts.questionAnswers.push_back(true);
    OpenFile(folder.File("odd.profile"));

    EXPECT_EQ(AllRows(), (std::vector<Row>{{"1", "  2", "  3", "  4", "  5", " "}, {"7", "  9", "  0", "  0", "  0", " "}}));
}

// A file that is no whole number of steps is more likely a shell's .profile
// than a profile: the operator is asked first, and No keeps the list.
TEST_F(ProfileFiles, AFileOfNoWholeStepsIsOpenedOnlyWhenTheOperatorSaysSo)
{
    rig.Add({99, 1, 2, 3, 4, false});
    FillEntryBoxes();
    const std::vector<Row> before = AllRows();
    // 25 bytes of '#', one more than a record, so no whole number of steps. Nothing is queued for
    // the question, and the list must stay as it was.
    WriteBytes(folder.File(".profile"), Bytes(Record(1, 2, 3, 4, 5, 0).size() + 1, '#'));

    OpenFile(folder.File(".profile"));

    ExpectPlainMessage("This file does not look like a profile. Load it anyway?");
    EXPECT_EQ(AllRows(), before);
    ExpectEntryBoxes("12", false);

    rig.prompts.messages.clear();
    rig.prompts.questionAnswers.push_back(true);
    OpenFile(folder.File(".profile"));
    ExpectPlainMessage("This file does not look like a profile. Load it anyway?");
    // After Yes, the 25 bytes load as one full row and one zero-filled row made from the last
    // byte.
    EXPECT_EQ(rig.Rows(), 2);
}

TEST_F(ProfileFiles, AFileOfWholeStepsOpensWithoutAQuestion)
{
    WriteBytes(folder.File("two.profile"), Joined({Record(1, 2, 3, 4, 5, 0), Record(6, 7, 8, 9, 10, 1)}));
    OpenFile(folder.File("two.profile"));
    EXPECT_TRUE(rig.prompts.messages.empty());
    EXPECT_EQ(rig.Rows(), 2);
}

TEST_F(ProfileFiles, AFileThatCannotBeReadLeavesTheListAsItWas)
{
    rig.Add({99, 1, 2, 3, 4, false});
    FillEntryBoxes();
    const std::vector<Row> before = AllRows();

    const std::string pipe = folder.File("pipe.profile");
    // A named pipe, which the open must refuse as not a regular file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = folder.File("huge.profile");
    WriteBytes(huge, {});
    // A file of 1 << 30 bytes (1 GiB), far over the cap. 64 MiB divided into 24-byte records gives
    // the 2,796,202 steps named in the message.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    // The folder expected in the details for every case except the directory, whose containing
    // folder is its parent.
    const std::string here = folder.Path().string();
    const std::string folderName = folder.Path().filename().string();
    const struct {
        std::string path;
        std::string message;
        std::string folderPath;
    } cases[] = {
        // Said once, not "File not found. No such file or directory."
        {folder.File("missing.profile"), "\u201Cmissing.profile\u201D could not be opened. File not found.", here},
        // Not "File not found. Is a directory.": the name is there.
        {here, "\u201C" + folderName + "\u201D could not be opened. Is a directory.",
         folder.Path().parent_path().string()},
        {pipe, "\u201Cpipe.profile\u201D could not be opened. The file is not a regular file.", here},
        {"/dev/zero", "\u201Czero\u201D could not be opened. The file is not a regular file.", "/dev"},
        {huge, "\u201Chuge.profile\u201D could not be opened. The file is larger than 64 MiB, the most a profile "
               "can hold (2,796,202 steps). The step list was left as it was.", here},
    };
    // For every case the message list is cleared first, and afterwards the list and entry boxes
    // must be unchanged.
    for (const auto& c : cases) {
        rig.prompts.messages.clear();
        OpenFile(c.path);
        ExpectFileMessage(c.message, c.folderPath);
        EXPECT_EQ(AllRows(), before) << c.path;
        ExpectEntryBoxes("12", false);
    }
}

TEST_F(ProfileFiles, SavingOverAFolderShowsThatTheFileCouldNotBeOpened)
{
    rig.Add({1, 0, 0, 0, 0, false});
    const std::string target = folder.File("folder.profile");
    // A directory already has the name the save is given.
    std::filesystem::create_directory(target);

    SaveFile(target);

    // A save says so: not "File could not be opened."
    ExpectFileMessage("\u201Cfolder.profile\u201D could not be saved. Is a directory.", folder.Path().string());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // The directory is still there, and no other entry was left beside it.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"folder.profile"});
}

// A write that fails part way (here: the file size limit) leaves the old file
// exactly as it was.
TEST_F(ProfileFiles, AFailedWriteLeavesTheOldFileUntouched)
{
    const std::string target = folder.File("kept.profile");
    const Bytes old = Joined({Record(1, 2, 3, 4, 5, 0), Record(6, 7, 8, 9, 10, 1)});
    WriteBytes(target, old);
    for (int i = 0; i < 10; ++i)
        rig.Add({i, 0, 0, 0, 0, false});

    {
        // Limits the written file size to 100 bytes for this block only. Ten records need 240
        // bytes, so the save fails partway through.
        FileSizeLimit limit(100);
        SaveFile(target);
    }

    ExpectFileMessage("\u201Ckept.profile\u201D could not be saved. The profile could not be written completely. "
                      "The file was left as it was. File too large.",
                      folder.Path().string());
    EXPECT_EQ(ReadBytes(target), old);
    // The old bytes are intact, and no other file remains in the folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.profile"});
}

// The title names the profile's file and marks steps that differ from it.
TEST_F(ProfileFiles, TheTitleNamesTheFileAndMarksUnsavedSteps)
{
    const QString program = "Orvex Reror version 1.4 by Kolvane";
    // With no steps and no file yet, the title is the program's name alone.
    EXPECT_EQ(rig.window->windowTitle(), program);
    rig.Add({1, 2, 3, 4, 5, false});
    EXPECT_EQ(rig.window->windowTitle(), "Untitled* \u2014 " + program);
    SaveFile(folder.File("ramp.profile"));
    EXPECT_EQ(rig.window->windowTitle(), "ramp.profile \u2014 " + program);
    rig.Add({6, 7, 8, 9, 10, false});
    EXPECT_EQ(rig.window->windowTitle(), "ramp.profile* \u2014 " + program);
    rig.ClickRow(1);
    rig.Click(IDC_REMOVE_STEP);
    // Removing a step after the save keeps the mark, since the list still differs from the saved
    // file.
    EXPECT_EQ(rig.window->windowTitle(), "ramp.profile* \u2014 " + program);

    WriteBytes(folder.File("other.profile"), Record(1, 2, 3, 4, 5, 0));
    OpenFile(folder.File("other.profile"));
    EXPECT_EQ(rig.window->windowTitle(), "other.profile \u2014 " + program);
    rig.Click(IDC_CLEAR_ALL);
    // Clear All empties a list that was loaded with a row, so the list now counts as unsaved.
    EXPECT_EQ(rig.window->windowTitle(), "other.profile* \u2014 " + program);
}

TEST_F(ProfileFiles, SavingAnEmptyListTruncatesTheFile)
{
    const std::string target = folder.File("old.profile");
    WriteBytes(target, Record(1, 2, 3, 4, 5, 0));
    SaveFile(target);
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

TEST_F(ProfileFiles, CancellingEitherDialogChangesNothing)
{
    rig.Add({3, 1, 2, 3, 4, true});
    FillEntryBoxes();
    const std::vector<Row> before = AllRows();

    rig.prompts.fileAnswers.push_back(std::nullopt);
    rig.Click(IDC_OPEN);
    rig.prompts.fileAnswers.push_back(std::nullopt);
    rig.Click(IDC_SAVE);

    EXPECT_EQ(rig.prompts.dialogs.size(), 2u);
    EXPECT_EQ(AllRows(), before);
    ExpectEntryBoxes("12", false);
    EXPECT_TRUE(rig.prompts.messages.empty());
    EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(ProfileFiles, OpenFillsTheListInOneChange)
{
    // 1000 steps, each with its index as duration, so the last row must read 999.
    std::vector<ProfileStep> steps(1000);
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i].duration = static_cast<std::int32_t>(i);
    WriteBytes(folder.File("long.profile"), BytesOfSteps(steps));
    QSignalSpy inserted(rig.List()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(rig.List()->model(), &QAbstractItemModel::modelReset);

    OpenFile(folder.File("long.profile"));

    EXPECT_EQ(rig.Rows(), 1000);
    // One insert or reset signal in all, not one per row.
    EXPECT_EQ(inserted.count() + reset.count(), 1);
    EXPECT_EQ(rig.RowTexts(999)[0], "999");
}

TEST_F(ProfileFiles, OpeningDuringARunGoesOnWithTheNewRowsAtTheCurrentStep)
{
    // A rig of its own with two controllers, since this test needs panels that take commands
    // during a run.
    ProfileRig panels(2);
    panels.Open();
    panels.Add({1, 10, 0, 0, 0, false});
    panels.Add({1, 20, 0, 0, 0, false});
    WriteBytes(folder.File("new.profile"), Joined({Record(1, 60, 0, 0, 0, 0), Record(1, 70, 0, 0, 0, 0)}));
    // Step 0 starts at 10 percent.
    panels.Click(IDC_RUN_ONCE);

    panels.prompts.fileAnswers.push_back(folder.File("new.profile"));
    panels.Click(IDC_OPEN);
    EXPECT_TRUE(panels.Ticked(IDC_RUN_ONCE));
    // Opening a file leaves the run going. When the step timer fires, the run goes on at step 1 of
    // the new rows, 70 percent, not the old 20 percent.
    panels.timers.RunUntil(10);

    EXPECT_EQ(panels.Commands(0), (CommandList{On(PercentToLevel(10)), On(PercentToLevel(70))}));
}

}  // namespace
