/*
 * Drives the calibration console's Save Pots and Open Pots buttons against a modelled controller,
 * a scripted prompt queue and a temporary folder. Each test opens a live panel and the console and
 * clears the record of sent commands. It then queues the path the file prompt should answer,
 * clicks a button, and checks the prompts shown, the bytes on disk and the commands sent. The
 * fixture gives the first four volatile wipers 0, 5, 17 and 255 and the rest 128, which is exactly
 * what ExampleText spells out, so a saved file can be compared byte for byte. Open tests restart
 * recording before each case so that Sent()[0] is that case's write.
 */
#include <filesystem>

#include "ConsoleFixture.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// Both the save prompt and the open prompt are expected to carry this filter unchanged.
constexpr const char* FILTER = "Pot Values (*.txt)|*.txt|All Files (*.*)|*.*||";

Bytes BytesOf(const std::string& text)
{
    // Compared with what ReadBytes returns, so a check on text is byte-exact, line endings
    // included.
    return {text.begin(), text.end()};
}

class PotFiles : public ConsoleTest {
protected:
    void SetUp() override
    {
        // Each pot starts as {128, 1}, volatile then non-volatile. Only the first four volatile
        // wipers are changed, matching the first four lines ExampleText writes.
        for (int pot = 0; pot < POT_COUNT; ++pot)
            controller.pots[pot] = {128, 1};
        controller.pots[0].volatileValue = 0;
        controller.pots[1].volatileValue = 5;
        controller.pots[2].volatileValue = 17;
        controller.pots[3].volatileValue = 255;
    }
    // Recording starts only after the console has opened, so the read the console makes on opening
    // is left out of Sent().
    void OpenLive()
    {
        OpenLivePanel();
        OpenConsole();
        StartRecording();
    }

    TempFolder folder;
};

std::string ExampleText()
{
    // The first four lines take 3, 3, 4 and 5 bytes, 15 in all, and the 21 lines of 128 add 105,
    // giving the 120 bytes the save test expects.
    std::string text = "0\r\n5\r\n17\r\n255\r\n";
    for (int pot = 4; pot < POT_COUNT; ++pot)
        text += "128\r\n";
    return text;
}

}  // namespace

TEST_F(PotFiles, SaveWritesTheTableVolatileWipersAsCrLfLines)
{
    OpenLive();
    // The prompt answers a path with no extension. The saved name pots.txt shows the default
    // extension being added, and the folder check shows that no extension-less file was made as
    // well.
    prompts.fileAnswers.push_back(folder.File("pots"));  // typed without an extension
    Click(IDC_SAVE_POTS);

    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(prompts.dialogs[0].title, "Save Pots");
    EXPECT_EQ(prompts.dialogs[0].filter, FILTER);
    EXPECT_EQ(prompts.dialogs[0].defaultExtension, ".txt");

    const Bytes saved = ReadBytes(folder.File("pots.txt"));
    EXPECT_EQ(saved.size(), 120u);
    EXPECT_EQ(saved, BytesOf(ExampleText()));
    EXPECT_EQ(folder.Entries(), Texts{"pots.txt"});
    EXPECT_TRUE(prompts.messages.empty());
    // Saving neither reads from nor writes to the device.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PotFiles, SaveAfterAReadWritesTheTableNotWhatReadShowed)
{
    OpenLive();
    // The device now holds 99 for pot 0 and Read shows it, yet the saved file still has 0 there,
    // so Save takes its values from something Read does not update.
    controller.pots[0].volatileValue = 99;
    Click(IDC_POT_READ);
    ASSERT_EQ(CellValue(VolatileCell(0)), 99);
    prompts.fileAnswers.push_back(folder.File("after-read.txt"));
    Click(IDC_SAVE_POTS);
    EXPECT_EQ(ReadBytes(folder.File("after-read.txt")), BytesOf(ExampleText()));
}

TEST_F(PotFiles, SaveCancelledWritesNothingAndUnopenablePathSaysSo)
{
    OpenLive();
    // No answer is queued, the cancel case: nothing is written and no message appears.
    Click(IDC_SAVE_POTS);
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(prompts.messages.empty());

    // The parent folder does not exist, so the file cannot be opened, and the message appends the
    // system's text for that error.
    prompts.fileAnswers.push_back(folder.File("missing-folder/pots.txt"));
    Click(IDC_SAVE_POTS);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "File could not be opened. No such file or directory.");
    EXPECT_EQ(prompts.messages[0].caption, "File Error");
}

TEST_F(PotFiles, SaveOverAnExistingFileReplacesIt)
{
    OpenLive();
    // The old file is shorter than the new text, so comparing the whole content also shows that no
    // old bytes remain at the end.
    WriteBytes(folder.File("old.txt"), BytesOf("1\r\n2\r\n"));
    prompts.fileAnswers.push_back(folder.File("old.txt"));
    Click(IDC_SAVE_POTS);
    EXPECT_EQ(ReadBytes(folder.File("old.txt")), BytesOf(ExampleText()));
    EXPECT_EQ(folder.Entries(), Texts{"old.txt"});
}

TEST_F(PotFiles, SaveThatCannotBeWrittenLeavesTheOldFileAndSaysSo)
{
    OpenLive();
    WriteBytes(folder.File("old.txt"), BytesOf("1\r\n2\r\n"));
    prompts.fileAnswers.push_back(folder.File("old.txt"));
    {
        // The limit lasts only for the click, so the checks after it read the file normally. The
        // 120-byte text cannot fit under 50 bytes, so the old bytes must survive with no leftover
        // file beside them, and the message ends with the system's text for an over-size write.
        FileSizeLimit limit(50);
        Click(IDC_SAVE_POTS);
    }
    EXPECT_EQ(ReadBytes(folder.File("old.txt")), BytesOf("1\r\n2\r\n"));
    EXPECT_EQ(folder.Entries(), Texts{"old.txt"});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "The pot values could not be written completely. The file was left as it was before. File too large.");
    EXPECT_EQ(prompts.messages[0].caption, "File Error");
}

TEST_F(PotFiles, OpenSendsTheFileValuesAndShowsWhatTheDeviceReportsBack)
{
    // Each line tests one parsing rule: 300 wraps to 44, -1 to 255, leading blanks and trailing
    // junk are passed over, a line with no digits reads 0, and a plus sign is accepted. All
    // remaining pots get 3.
    std::string lenient = "300\n-1\n 42abc\nabc\n+7\n\t9\n";
    for (int pot = 6; pot < POT_COUNT; ++pot)
        lenient += "3\n";
    // The 24-line case cuts the last 5-byte line off the 120-byte text, leaving pot 25 at 0. In
    // the byte-order-mark case those bytes are not skipped, so the first line reads 0 while 13
    // still reaches the second pot. An empty file sets every pot to 0.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<int, int>> expected;  // pot index, value
    } cases[] = {
        {"example", ExampleText(), {{0, 0}, {1, 5}, {2, 17}, {3, 255}, {24, 128}}},
        {"lf only", "0\n5\n17\n255\n" + std::string(ExampleText()).substr(16), {{0, 0}, {3, 255}, {24, 128}}},
        {"lenient lines", lenient, {{0, 44}, {1, 255}, {2, 42}, {3, 0}, {4, 7}, {5, 9}, {24, 3}}},
        {"24 lines", std::string(ExampleText()).substr(0, 115), {{23, 128}, {24, 0}}},
        {"byte-order mark", "\xEF\xBB\xBF" "12\r\n13\r\n", {{0, 0}, {1, 13}, {2, 0}}},
        {"empty", "", {{0, 0}, {24, 0}}},
    };
    OpenLive();
    for (const auto& c : cases) {
        // Recording restarts for each case, so Sent()[0] is this case's write and Opcodes() holds
        // only its two commands.
        StartRecording();
        const std::string path = folder.File(std::string(c.name) + ".txt");
        WriteBytes(path, BytesOf(c.text));
        prompts.fileAnswers.push_back(path);
        Click(IDC_OPEN_POTS);

        EXPECT_EQ(prompts.dialogs.back().kind, FileDialogKind::Open);
        EXPECT_EQ(prompts.dialogs.back().title, "Open Pots File");
        EXPECT_EQ(prompts.dialogs.back().filter, FILTER);
        // Every file, even an empty one, goes out as one write of all pots followed by a
        // read-back.
        EXPECT_EQ(Opcodes(), (Bytes{CMD_WRITE_POTS, CMD_READ_POTS})) << c.name;
        EXPECT_TRUE(prompts.messages.empty()) << c.name;
        for (const auto& [pot, value] : c.expected) {
            // The write's first byte is its opcode, so pot n's value sits at index 1 + n. The cell
            // then shows the same value as it came back from the read.
            EXPECT_EQ(Sent()[0][1 + pot], value) << c.name << " pot " << pot + 1;
            EXPECT_EQ(CellValue(VolatileCell(pot)), value) << c.name << " pot " << pot + 1;
        }
    }
}

TEST_F(PotFiles, OpenRecoversTwiceThenReportsAndTheReadBackIsSilent)
{
    OpenLive();
    const std::string path = folder.File("p.txt");
    WriteBytes(path, BytesOf(ExampleText()));

    // A single unanswered write is recovered with two resyncs and a resend, and no message is
    // shown.
    controller.faults.silent[CMD_WRITE_POTS] = 1;
    prompts.fileAnswers.push_back(path);
    Click(IDC_OPEN_POTS);
    EXPECT_EQ(Opcodes(), (Bytes{CMD_WRITE_POTS, CMD_RESYNC, CMD_RESYNC, CMD_WRITE_POTS, CMD_READ_POTS}));
    EXPECT_TRUE(prompts.messages.empty());

    StartRecording();
    // Now the resend goes unanswered as well, and so does the read-back after it. The same five
    // commands go out, and exactly one message appears, the one about the write.
    controller.faults.silent[CMD_WRITE_POTS] = 2;
    controller.faults.silent[CMD_READ_POTS] = 1;
    controller.pots[0].volatileValue = 61;
    prompts.fileAnswers.push_back(path);
    Click(IDC_OPEN_POTS);
    EXPECT_EQ(Opcodes(), (Bytes{CMD_WRITE_POTS, CMD_RESYNC, CMD_RESYNC, CMD_WRITE_POTS, CMD_READ_POTS}));
    EXPECT_EQ(prompts.Texts(), Texts{"Error sending all of the pot values."});
    // The device was given 61 for pot 0, but the cell keeps 0, not the device's value.
    EXPECT_EQ(CellValue(VolatileCell(0)), 0);
}

TEST_F(PotFiles, OpenOfAMissingFileOrACancelChangesNothing)
{
    OpenLive();
    // The first click has no queued answer and cancels; the second names a file that does not
    // exist. Together they produce one message and no command.
    Click(IDC_OPEN_POTS);
    prompts.fileAnswers.push_back(folder.File("absent.txt"));
    Click(IDC_OPEN_POTS);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "File could not be opened. No such file or directory.");
    EXPECT_EQ(prompts.messages[0].caption, "File Error");
}

TEST_F(PotFiles, OpenRefusesWhatIsNoRegularFile)
{
    OpenLive();
    const std::string pipe = folder.File("pots.txt");
    // Opening a FIFO that has no writer blocks, and /dev/zero never ends. Both must be refused
    // before any command is sent.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        StartRecording();
        prompts.fileAnswers.push_back(path);
        Click(IDC_OPEN_POTS);
        EXPECT_TRUE(Sent().empty()) << path;
        ASSERT_EQ(prompts.messages.size(), 1u) << path;
        EXPECT_EQ(prompts.messages[0].text, "The file is not a regular file.");
        EXPECT_EQ(prompts.messages[0].caption, "File Error");
    }
}

TEST_F(PotFiles, OpenRefusesAHugeFileWithNoLineBreak)
{
    OpenLive();
    const std::string path = folder.File("huge.txt");
    WriteBytes(path, BytesOf("128"));
    // After "128" the file is extended with zero bytes to 4 GiB and has no line break, so its
    // first line alone runs past the 102,400-byte limit named in the message.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    prompts.fileAnswers.push_back(path);
    Click(IDC_OPEN_POTS);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "The file is not a pot values file: its first 25 lines take more than "
                                        "102,400 bytes. The pots were left as they were.");
    EXPECT_EQ(prompts.messages[0].caption, "File Error");
}

TEST_F(PotFiles, OpenInDemoModeShowsTheDemoReadBack)
{
    // No live panel is opened, so the console runs in demo mode. After the open, both maps show
    // 128 rather than the file's 0 for pot 1.
    OpenConsole();
    const std::string path = folder.File("p.txt");
    WriteBytes(path, BytesOf(ExampleText()));
    prompts.fileAnswers.push_back(path);
    Click(IDC_OPEN_POTS);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(CellValue(VolatileCell(0)), 128);
    EXPECT_EQ(CellValue(NonVolatileCell(0)), 128);
}
