/*
 * Drives RunJournal into failures, both at creation and while writing, and checks what it reports
 * and what stays in its file. The helpers change the real file under a live journal. SmallDisk
 * mounts a size-limited or read-only tmpfs and FillDisk uses up its free space. DescriptorOf finds
 * the journal's open descriptor, so dup2 can swap in /dev/full, a read-only descriptor or, through
 * JournalIntoPipe, a pipe on which syncing fails. Mounting needs privilege, so the tests that
 * mount skip when the mount is refused. Rows are read back with ReadCsv and checked by column
 * index.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "CsvReader.h"
#include "JournalFolder.h"
#include "JournalTestSupport.h"
#include "OperatorText.h"
#include "RunJournal.h"

namespace {

// Column indexes in a journal record, whose 13 fields start with the wall time: index 2 holds the
// event name and index 12 the detail.
constexpr int EVENT = 2;
constexpr int DETAIL = 12;

// One second per step from zero, with one panel driven at 50 percent and status 0. Step 3 gives
// 3,000,000 microseconds and step index 3, which the journal writes as step "4".
JournalMoment StepMoment(int step)
{
    return JournalMoment{std::int64_t{step} * 1'000'000, step, 1, {50}, {0}};
}

// A tmpfs of its own, mounted over a folder for the length of a test.
class SmallDisk {
public:
    // The mount point is created first. When the mount is refused, the errno text is kept for the
    // skip message instead of failing the test.
    SmallDisk(const std::string& where, const char* options) : m_where(where)
    {
        std::filesystem::create_directory(where);
        m_mounted = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
        if (!m_mounted)
            m_refusal = std::strerror(errno);
    }
    ~SmallDisk()
    {
        // MNT_DETACH unmounts even while a descriptor on the tmpfs is still open. When the disk is
        // declared after the TempFolder, this runs before the folder is removed.
        if (m_mounted)
            ::umount2(m_where.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Refusal() const { return m_refusal; }

private:
    std::string m_where;
    bool m_mounted = false;
    std::string m_refusal;
};

std::vector<CsvRecord> Records(const std::string& path)
{
    // The path goes into the failure message; whatever records were read are still returned.
    const CsvText csv = ReadCsv(FileContent(path));
    EXPECT_EQ(csv.error, "") << path;
    return csv.records;
}

off_t FileSize(const std::string& path)
{
    struct stat status {};
    // -1 when stat fails.
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// Writes a file until the disk refuses more.
bool FillDisk(const std::string& filler)
{
    // The loop ends when write returns 0 or -1, which on a full tmpfs is ENOSPC. false comes only
    // from a failed open, so any write error ends the fill and still counts as done.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    return true;
}

// The descriptor this process holds open on path, found by the link
// /proc/self/fd gives it; -1 when there is none.
int DescriptorOf(const std::string& path)
{
    // A failed read_symlink yields an empty path, so that entry never matches. The match is by
    // exact text, so path must be spelled as the kernel reports the link: absolute and resolved.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == path)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

// The journal's descriptor replaced by a pipe's writing end: rows go into
// the pipe, and syncing, which a pipe cannot do, fails.
class JournalIntoPipe {
public:
    explicit JournalIntoPipe(const RunJournal& journal)
    {
        const int journalFd = DescriptorOf(journal.Path());
        // No pipe is made when the journal's descriptor is not found. dup2 closes the journal's
        // own file description and puts the pipe's writing end under the same number, so the
        // journal keeps writing to the number it holds. O_NONBLOCK is shared by both numbers: a
        // full pipe makes the journal's write fail instead of hanging, and an empty pipe makes
        // Rows return empty.
        m_ready = journalFd >= 0 && ::pipe2(m_ends, O_CLOEXEC | O_NONBLOCK) == 0 &&
                  ::dup2(m_ends[1], journalFd) == journalFd;
        // Closing the writing end's original number leaves the journal's descriptor as the only
        // writer. When pipe2 was never called, both ends stay -1 and nothing is closed.
        if (m_ends[1] >= 0)
            ::close(m_ends[1]);
    }
    ~JournalIntoPipe()
    {
        if (m_ends[0] >= 0)
            ::close(m_ends[0]);
    }
    JournalIntoPipe(const JournalIntoPipe&) = delete;
    JournalIntoPipe& operator=(const JournalIntoPipe&) = delete;

    bool Ready() const { return m_ready; }

    // What the journal has written into the pipe so far.
    std::string Rows() const
    {
        char rows[4096];
        // One read of at most 4096 bytes, so longer output is cut there. On an empty non-blocking
        // pipe read returns -1, which gives an empty string.
        const ssize_t length = ::read(m_ends[0], rows, sizeof rows);
        return length > 0 ? std::string(rows, static_cast<std::size_t>(length)) : std::string();
    }

private:
    int m_ends[2] = {-1, -1};
    bool m_ready = false;
};

struct CreateFailure {
    const char* name;
    // Prepares the folder the journal is asked for; empty when the test cannot.
    std::function<std::string(const TempFolder&, std::unique_ptr<SmallDisk>&)> folder;
    const char* reason;
};

void PrintTo(const CreateFailure& testCase, std::ostream* out) { *out << testCase.name; }

class CreateFailureTest : public ::testing::TestWithParam<CreateFailure> {};

TEST_P(CreateFailureTest, GivesNoJournalAndAReasonNamingTheFolder)
{
    const TempFolder temp;
    // Only the cases that mount set this. It lives until the test ends, so the folder stays
    // mounted while Create runs.
    std::unique_ptr<SmallDisk> disk;
    const std::string folder = GetParam().folder(temp, disk);
    if (disk && !disk->Mounted())
        GTEST_SKIP() << "no read-only tmpfs could be mounted: " << disk->Refusal();
    std::string error;
    EXPECT_EQ(RunJournal::Create(folder, std::chrono::system_clock::now(), error), nullptr);
    // For NoFolder the folder is empty, and every string contains the empty string, so only the
    // reason check has any effect there.
    EXPECT_NE(error.find(folder), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CreateFailureTest,
    ::testing::Values(
        // As root, permission bits do not stop a write: a read-only mount does.
        CreateFailure{"ReadOnlyFolder",
                      [](const TempFolder& temp, std::unique_ptr<SmallDisk>& disk) {
                          // Create cannot write the journal file on a read-only tmpfs, whatever
                          // rights the process has.
                          disk = std::make_unique<SmallDisk>(temp / "ro", "size=16k,ro");
                          return temp / "ro";
                      },
                      "Read-only file system"},
        CreateFailure{"MissingFolderOnReadOnlyDisk",
                      [](const TempFolder& temp, std::unique_ptr<SmallDisk>& disk) {
                          disk = std::make_unique<SmallDisk>(temp / "ro", "size=16k,ro");
                          // The folders below the read-only mount do not exist and cannot be made,
                          // so Create fails while making folders, before any file is opened.
                          return temp / "ro/verrin/runs";
                      },
                      "Read-only file system"},
        CreateFailure{"FolderBelowAFile",
                      [](const TempFolder& temp, std::unique_ptr<SmallDisk>&) {
                          // A regular file stands where a folder is expected, so making a folder
                          // below it fails with ENOTDIR.
                          std::ofstream(temp / "file") << "x";
                          return temp / "file/runs";
                      },
                      "Not a directory"},
        CreateFailure{"NoFolder", [](const TempFolder&, std::unique_ptr<SmallDisk>&) { return std::string(); },
                      "No folder was given"}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk fills up in the middle of a row: the part row is cut off, a
// journal-full row says why, and nothing is written after it, not even once
// there is room again.
TEST(RunJournalFullDisk, EndsTheFileWithAJournalFullRow)
{
    const TempFolder temp;
    // Destruction runs in reverse order: the journal goes first, then the tmpfs is detached, then
    // the temporary folder is removed.
    const SmallDisk disk(temp / "disk", "size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs could be mounted: " << disk.Refusal();
    std::string error;
    auto journal = RunJournal::Create(temp / "disk", std::chrono::system_clock::now(), error);
    ASSERT_TRUE(journal) << error;

    // Take every free page: the journal has only the rest of its last page.
    const std::string filler = temp / "disk/filler";
    ASSERT_TRUE(FillDisk(filler));

    constexpr off_t PAGE = 4096;
    int steps = 0;
    // tmpfs hands out whole pages, so once the disk is full the journal can grow only to the end
    // of its current page. Steps are added while more than 600 bytes of that page remain. For
    // example, a 4,300-byte file has 4,096 − 204 = 3,892 bytes left and gets another step; at
    // 3,600 bytes only 496 remain and the loop stops.
    while (PAGE - FileSize(journal->Path()) % PAGE > 600)
        journal->Step(StepMoment(steps++));
    ASSERT_FALSE(journal->Failed());
    // A detail three pages long cannot fit in what is left of the page, so this row runs out of
    // room partway through.
    journal->PanelLost(StepMoment(steps), 0, std::string(3 * PAGE, 'x'));

    EXPECT_TRUE(journal->Failed());
    const std::string reason = "The run journal " + journal->Path() + " could not be written: No space left on device.";
    EXPECT_EQ(journal->FailureReason(), reason);
    const std::vector<CsvRecord> records = Records(journal->Path());
    // Expects the header, every step row and the journal-full row, with nothing left of the
    // part-written panel-lost row.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(steps) + 2);
    EXPECT_EQ(records[records.size() - 2][EVENT], "step");
    EXPECT_EQ(records.back()[EVENT], "journal-full");
    EXPECT_EQ(records.back()[DETAIL], reason);

    const std::string written = FileContent(journal->Path());
    // Freeing the filler gives room back. The events after it must still leave the file byte for
    // byte as it was.
    std::filesystem::remove(filler);
    journal->Step(StepMoment(steps + 1));
    journal->Pause(StepMoment(steps + 1));
    journal->End(StepMoment(steps + 2));
    EXPECT_TRUE(journal->Failed());
    EXPECT_EQ(FileContent(journal->Path()), written);
}

// A journal without room for its header would be an empty file that looks
// like a run: none is left behind.
TEST(RunJournalFullDisk, CreateLeavesNoFileWithoutItsHeader)
{
    const TempFolder temp;
    const SmallDisk disk(temp / "disk", "size=16k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs could be mounted: " << disk.Refusal();
    // On a full 16 KiB disk there is no room even for the header.
    ASSERT_TRUE(FillDisk(temp / "disk/filler"));
    std::string error;
    EXPECT_EQ(RunJournal::Create(temp / "disk", std::chrono::system_clock::now(), error), nullptr);
    // The file's name is only known to end in .csv and sit directly in the disk folder, so the
    // message is checked at both ends.
    EXPECT_TRUE(error.starts_with("The run journal " + temp / "disk/")) << error;
    EXPECT_TRUE(error.ends_with(".csv could not be written: No space left on device.")) << error;
    // No journal file may be left for LatestJournal to find.
    EXPECT_EQ(LatestJournal(temp / "disk"), "");
}

// Descriptors a journal's file can turn into under it: a full device and a
// file open for reading only.
struct BrokenFile {
    const char* name;
    std::function<int(const std::string& path)> open;
    const char* reason;
};

void PrintTo(const BrokenFile& testCase, std::ostream* out) { *out << testCase.name; }

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, FailsOnceAndWritesNothingMore)
{
    const TempFolder temp;
    std::string error;
    auto journal = RunJournal::Create(temp.Path(), std::chrono::system_clock::now(), error);
    ASSERT_TRUE(journal) << error;
    journal->Step(StepMoment(0));
    const std::string written = FileContent(journal->Path());

    const int journalFd = DescriptorOf(journal->Path());
    ASSERT_GE(journalFd, 0);
    const int broken = GetParam().open(journal->Path());
    ASSERT_GE(broken, 0);
    // The live descriptor is replaced under the same number, and the extra number is closed. The
    // journal keeps using its own descriptor, which now fails.
    ASSERT_EQ(::dup2(broken, journalFd), journalFd);
    ::close(broken);

    // Step 1 is the first write on the broken descriptor. Unlike on the full tmpfs, no
    // journal-full row can follow, because every write on this descriptor fails.
    journal->Step(StepMoment(1));
    EXPECT_TRUE(journal->Failed());
    EXPECT_EQ(journal->FailureReason(),
              "The run journal " + journal->Path() + " could not be written: " + GetParam().reason + ".");
    // After the failure, Stop and End must add nothing: the file stays as it was after step 0.
    journal->Stop(StepMoment(1), StopCause::Operator);
    journal->End(StepMoment(2));
    EXPECT_EQ(FileContent(journal->Path()), written);
}

// /dev/full can be opened for writing and fails every write with ENOSPC. A descriptor opened for
// reading only fails every write with EBADF, shown as "Bad file descriptor".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(BrokenFile{"DeviceFull", [](const std::string&) { return ::open("/dev/full", O_WRONLY); },
                                 "No space left on device"},
                      BrokenFile{"ReadOnly", [](const std::string& path) { return ::open(path.c_str(), O_RDONLY); },
                                 "Bad file descriptor"}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal's descriptor turned into a pipe: writes go through and a sync
// fails, so the events that sync are those that fail.
struct SyncCase {
    const char* name;
    std::function<void(RunJournal&)> event;
    bool syncs;
};

void PrintTo(const SyncCase& testCase, std::ostream* out) { *out << testCase.name; }

class SyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncTest, ComesAtPauseStopAndEnd)
{
    const TempFolder temp;
    std::string error;
    auto journal = RunJournal::Create(temp.Path(), std::chrono::system_clock::now(), error);
    ASSERT_TRUE(journal) << error;
    const JournalIntoPipe pipe(*journal);
    // Create has already written the header to the file, so the pipe receives only the rows
    // written after this point.
    ASSERT_TRUE(pipe.Ready());

    // Each event writes one row, which the pipe accepts. Pause, Stop and End also sync, which
    // fails on a pipe with EINVAL, and a second row then reports the sync failure.
    GetParam().event(*journal);
    EXPECT_EQ(journal->Failed(), GetParam().syncs);
    const std::string rows = pipe.Rows();
    ASSERT_FALSE(rows.empty());
    const CsvText csv = ReadCsv(rows);
    ASSERT_EQ(csv.error, "");
    ASSERT_EQ(csv.records.size(), GetParam().syncs ? 2U : 1U);
    if (GetParam().syncs) {
        EXPECT_EQ(csv.records[1][DETAIL],
                  "The run journal " + journal->Path() + " could not be synced to the disk: Invalid argument.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, SyncTest,
    ::testing::Values(
        SyncCase{"Start", [](RunJournal& j) { j.Start(StepMoment(0), JournalStart{}); }, false},
        SyncCase{"Step", [](RunJournal& j) { j.Step(StepMoment(0)); }, false},
        SyncCase{"Pause", [](RunJournal& j) { j.Pause(StepMoment(0)); }, true},
        SyncCase{"Continue", [](RunJournal& j) { j.Continue(StepMoment(0)); }, false},
        SyncCase{"Stop", [](RunJournal& j) { j.Stop(StepMoment(0), StopCause::Signal); }, true},
        SyncCase{"End", [](RunJournal& j) { j.End(StepMoment(0)); }, true},
        SyncCase{"PanelLost", [](RunJournal& j) { j.PanelLost(StepMoment(0), 1, "gone"); }, false},
        SyncCase{"PanelBack", [](RunJournal& j) { j.PanelBack(StepMoment(0), 1, 5, "back"); }, false},
        SyncCase{"OtherController", [](RunJournal& j) { j.OtherController(StepMoment(0), 1, "7"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A translation into brackets for as long as it lives.
struct BracketTranslation {
    BracketTranslation()
    {
        // Wraps every text in U+00AB and U+00BB, so a translated string is told apart from the
        // English one by its first and last characters.
        SetTextTranslator([](const char* text) { return std::string("\u00AB") + text + "\u00BB"; });
    }
    // Clears the translator rather than restoring any earlier one.
    ~BracketTranslation() { SetTextTranslator(nullptr); }
};

// The operator reads why in the operator's language; the journal's own row,
// read by scripts, stays in English.
TEST(RunJournalLanguage, TheOperatorReadsTheReasonTranslatedTheRowStaysInEnglish)
{
    const BracketTranslation translation;
    std::string error;
    // The create error is meant for the operator, so it comes back translated.
    EXPECT_EQ(RunJournal::Create("", std::chrono::system_clock::now(), error), nullptr);
    EXPECT_EQ(error, "\u00ABNo folder was given for the run journal.\u00BB");

    const TempFolder temp;
    auto journal = RunJournal::Create(temp.Path(), std::chrono::system_clock::now(), error);
    ASSERT_TRUE(journal) << error;
    const JournalIntoPipe pipe(*journal);
    ASSERT_TRUE(pipe.Ready());

    // Pausing makes the sync fail through the pipe, which gives a failure to compare in both
    // languages.
    journal->Pause(StepMoment(0));
    const std::string rows = pipe.Rows();
    ASSERT_FALSE(rows.empty());
    const CsvText csv = ReadCsv(rows);
    ASSERT_EQ(csv.records.size(), 2U);
    const std::string english =
        "The run journal " + journal->Path() + " could not be synced to the disk: Invalid argument.";
    EXPECT_EQ(csv.records[1][DETAIL], english);
    // Of the detail row, FailureReason and ShownFailureReason, only the last one is translated.
    EXPECT_EQ(journal->FailureReason(), english);
    EXPECT_EQ(journal->ShownFailureReason(), "\u00AB" + english + "\u00BB");
}

// A writer killed without a chance to flush anything leaves every row it
// made, each one whole.
TEST(RunJournalCrash, KeepsEveryRowWrittenBeforeSigkill)
{
    const TempFolder temp;
    constexpr int STEPS = 7;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGKILL and _exit skip every destructor in the child. The child's copy of the TempFolder
    // therefore never removes the folder the parent reads, and nothing the journal buffers gets
    // flushed.
    if (child == 0) {
        std::string error;
        auto journal = RunJournal::Create(temp.Path(), std::chrono::system_clock::now(), error);
        // Exit status 1 means Create failed, and 2 means the child outlived the signal. The parent
        // prints that status when WIFSIGNALED is false.
        if (!journal)
            ::_exit(1);
        journal->Start(JournalMoment{}, JournalStart{"/home/x/ramp.profile", {}, false, {}});
        for (int step = 0; step < STEPS; ++step)
            journal->Step(StepMoment(step));
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    const std::string path = LatestJournal(temp.Path());
    ASSERT_FALSE(path.empty());
    const std::vector<CsvRecord> records = Records(path);
    // Expects the header, the start row and one row for each step.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(STEPS) + 2);
    EXPECT_EQ(records[1][EVENT], "start");
    for (int step = 0; step < STEPS; ++step) {
        EXPECT_EQ(records[step + 2][EVENT], "step");
        // Column 3 is the step column, counted from 1: step index 0 appears as "1".
        EXPECT_EQ(records[step + 2][3], std::to_string(step + 1));
    }
}

}  // namespace
