/*
 * Tests SaveWholeFile, ReadWholeFile, ReadFileChunks and WithDefaultExtension on the POSIX file
 * system. A failed save must leave the old file and no temporary behind. A save must keep the
 * mode, owner and extra hard links of the file it replaces, follow symbolic links and honour
 * permissions as an open for writing would. Reads accept only regular files within a byte limit.
 * Each test gets a fresh TempFolder through the fixture, and cases that need another user run the
 * save in a forked child, skipping where there are no privileges.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "WholeFile.h"

namespace {

// Holds a zero byte and 0xFF, so a copy that stops at a zero byte or treats the bytes as text
// would show up as a difference.
const std::vector<std::uint8_t> OLD_CONTENT = {'o', 'l', 'd', 0, 1, 2, 0xFF};

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type, so results
    // compare with literals such as 0640.
    return info.st_mode & 07777;
}

}  // namespace

class WholeFileTest : public testing::Test {
protected:
    TempFolder folder;
};

TEST_F(WholeFileTest, SavedBytesReadBackUnchanged)
{
    // The same path is saved again on each turn, so every save after the first replaces an
    // existing file. The largest size equals the read limit, so a file exactly at the limit must
    // be accepted.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{100000}}) {
        const std::string path = folder.File("data.bin");
        ASSERT_EQ(SaveWholeFile(path, Pattern(size)), FileStatus::Ok) << size;
        std::vector<std::uint8_t> read;
        ASSERT_EQ(ReadWholeFile(path, read, 100000), FileStatus::Ok);
        EXPECT_EQ(read, Pattern(size)) << size;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"data.bin"}) << "no temporary file stays behind";
    }
}

TEST_F(WholeFileTest, ReplacingAFileKeepsItsPermissions)
{
    const std::string path = folder.File("kept.txt");
    WriteBytes(path, OLD_CONTENT);
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(SaveWholeFile(path, Pattern(10)), FileStatus::Ok);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(ReadBytes(path), Pattern(10));
}

TEST_F(WholeFileTest, ReplacingAFileKeepsItsOwnerWherePermitted)
{
    const std::string path = folder.File("theirs.txt");
    WriteBytes(path, OLD_CONTENT);
    // chown to another user fails without privileges; the test is then skipped, not failed.
    if (::chown(path.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs privileges";
    ASSERT_EQ(SaveWholeFile(path, Pattern(10)), FileStatus::Ok);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(WholeFileTest, NewFileGetsTheUsualPermissions)
{
    // With umask 022 a new file gets 0666 & ~022 = 0644. The old mask is restored before any
    // assertion, so a failure cannot leave it changed for later tests.
    const mode_t mask = ::umask(022);
    const std::string path = folder.File("new.txt");
    const FileResult status = SaveWholeFile(path, Pattern(3));
    ::umask(mask);
    ASSERT_EQ(status, FileStatus::Ok);
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(WholeFileTest, SavingThroughALinkReplacesTheLinkedFile)
{
    const std::string real = folder.File("real.profile");
    const std::string link = folder.File("link.profile");
    WriteBytes(real, OLD_CONTENT);
    std::filesystem::create_symlink(real, link);
    ASSERT_EQ(SaveWholeFile(link, Pattern(5)), FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), Pattern(5));
}

TEST_F(WholeFileTest, WriteErrorLeavesTheOldFileAndNoTemporary)
{
    const std::string path = folder.File("old.bin");
    WriteBytes(path, OLD_CONTENT);
    FileResult status;
    {
        // Within this block a file may grow to 4096 bytes only, so the 10000-byte save fails and
        // must leave the old bytes; the limit ends with the block, before the checks.
        FileSizeLimit limit(4096);
        status = SaveWholeFile(path, Pattern(10000));
    }
    EXPECT_EQ(status, FileStatus::WriteError);
    EXPECT_EQ(WithReason("Not saved.", status), "Not saved. File too large.");
    EXPECT_EQ(ReadBytes(path), OLD_CONTENT);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.bin"});
}

TEST_F(WholeFileTest, TargetsThatCannotBeCreatedAreRefusedUntouched)
{
    std::filesystem::create_directory(folder.Path() / "a-folder");
    WriteBytes(folder.File("a-folder/inside.txt"), OLD_CONTENT);
    const struct {
        std::string path;
        const char* what;
    } cases[] = {
        {folder.File("missing/file.profile"), "path in a missing folder"},
        {folder.File("a-folder"), "target is a folder"},
        {"", "empty path"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveWholeFile(c.path, Pattern(24)), FileStatus::CannotOpen) << c.what;
    }
    // None of the refused saves may leave a file or a temporary in the folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a-folder"});
    EXPECT_EQ(ReadBytes(folder.File("a-folder/inside.txt")), OLD_CONTENT);
}

// Runs save in a child process that, when started as root, becomes the
// unprivileged user (and, when given, a member of group), so that file
// permissions apply to it; gives the save's result.
FileResult SaveAsUnprivilegedUser(const std::string& path, const std::vector<std::uint8_t>& bytes, gid_t group = 65534)
{
    // After fork the child's memory is its own, so its FileResult comes back through this pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return {FileStatus::CannotOpen, errno};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Groups are set before setgid and setuid, because once setuid has dropped root they can
        // no longer be changed. Exit code 100 marks a failed drop; when not root, the child saves
        // as the current user.
        if (::geteuid() == 0 && (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        const FileResult result = SaveWholeFile(path, bytes);
        // The struct's raw bytes are sent, since parent and child run the same program with the
        // same layout.
        const bool sent = ::write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(sent ? 0 : 101);
    }
    ::close(channel[1]);
    // A result the child never sent, after a failed drop, a failed write or a crash, comes back as
    // ReadError with error 0.
    FileResult result{FileStatus::ReadError, 0};
    // The parent closed its write end just above, so a child that exits without writing makes read
    // return 0 instead of blocking.
    const bool received = ::read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(channel[0]);
    // waitpid reaps the child, so no finished process is left waiting to be collected.
    int status = 0;
    ::waitpid(child, &status, 0);
    return received ? result : FileResult{FileStatus::ReadError, 0};
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

TEST_F(WholeFileTest, PermissionsAreHonouredLikeAnOpenForWriting)
{
    // mkdtemp makes the test folder 0700; it is opened to 0755 below so the child, when running as
    // another user, can reach the files.
    const std::string lockedFolder = folder.File("locked");
    std::filesystem::create_directory(lockedFolder);
    const std::string inLockedFolder = lockedFolder + "/old.bin";
    const std::string openFolder = folder.File("open");
    std::filesystem::create_directory(openFolder);
    const std::string readOnly = openFolder + "/read-only.bin";
    WriteBytes(inLockedFolder, OLD_CONTENT);
    WriteBytes(readOnly, OLD_CONTENT);
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(inLockedFolder.c_str(), 0666);
    ::chmod(lockedFolder.c_str(), 0555);
    ::chmod(openFolder.c_str(), 0777);
    ::chmod(readOnly.c_str(), 0444);

    // A folder that allows no new file still lets its writable files be saved, in place.
    EXPECT_EQ(SaveAsUnprivilegedUser(inLockedFolder, Pattern(24)), FileStatus::Ok);
    const FileResult refused = SaveAsUnprivilegedUser(readOnly, Pattern(24));
    EXPECT_EQ(refused, FileStatus::CannotOpen);
    // The reason is the system text for the child's EACCES error.
    EXPECT_EQ(WithReason("File could not be opened.", refused), "File could not be opened. Permission denied.");
    EXPECT_EQ(ReadBytes(inLockedFolder), Pattern(24));
    EXPECT_EQ(ReadBytes(readOnly), OLD_CONTENT);
    // Each folder still holds exactly its one file, so neither save left a temporary behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lockedFolder), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(openFolder), {}), 1);
}

TEST_F(WholeFileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    WriteBytes(folder.File("limit.bin"), Pattern(100));
    // limit.bin has exactly 100 bytes and over.bin one more, so the limit of 100 is inclusive.
    WriteBytes(folder.File("over.bin"), Pattern(101));
    const struct {
        std::string path;
        FileStatus status;
        const char* reason;
    } cases[] = {
        {folder.File("absent.profile"), FileStatus::CannotOpen, "File not found. No such file or directory."},
        {folder.Path().string(), FileStatus::CannotOpen, "File not found. Is a directory."},
        {"/dev/zero", FileStatus::NotRegular, "File not found."},
        {pipe, FileStatus::NotRegular, "File not found."},  // and does not wait for a writer
        {folder.File("over.bin"), FileStatus::TooLarge, "File not found. File too large."},
        {folder.File("limit.bin"), FileStatus::Ok, "File not found."},
        // Sized 0 when opened, with far more than 100 bytes to read: a file
        // that grows past the limit while it is read is refused, not cut.
        {"/proc/filesystems", FileStatus::TooLarge, "File not found. File too large."},
    };
    for (const auto& c : cases) {
        // The buffer starts non-empty, so the check below shows that a failed read empties it and
        // a successful one replaces it rather than appending.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        const FileResult result = ReadWholeFile(c.path, bytes, 100);
        EXPECT_EQ(result, c.status) << c.path;
        EXPECT_EQ(WithReason("File not found.", result), c.reason) << c.path;
        EXPECT_EQ(bytes, c.status == FileStatus::Ok ? Pattern(100) : std::vector<std::uint8_t>{}) << c.path;
    }
}

// What a file holds when it is read counts, not its size when it was opened.
TEST_F(WholeFileTest, AFileThatGrowsWithinTheLimitIsReadToItsEnd)
{
    std::ifstream listed("/proc/filesystems");
    const std::string content{std::istreambuf_iterator<char>(listed), {}};
    // /proc/filesystems reports size 0 but holds more than 100 bytes.
    ASSERT_GT(content.size(), 100u);
    ASSERT_EQ(std::filesystem::file_size("/proc/filesystems"), 0u);
    std::vector<std::uint8_t> bytes;
    // The limit is exactly the content's length, so the file must be read to its end even though
    // its reported size is 0.
    ASSERT_EQ(ReadWholeFile("/proc/filesystems", bytes, content.size()), FileStatus::Ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);
}

TEST_F(WholeFileTest, ReadingInChunksStopsWhenTheReaderHasEnough)
{
    const std::string path = folder.File("big.bin");
    WriteBytes(path, Pattern(100000));
    std::size_t seen = 0;
    // The callback returns false once 5000 bytes have been seen, asking for no more chunks.
    ASSERT_EQ(ReadFileChunks(path, [&seen](std::span<const std::uint8_t> chunk) {
                  seen += chunk.size();
                  return seen < 5000;
              }),
              FileStatus::Ok);
    // At least 5000 and under 20000 bytes were seen, so reading ended within a few chunks of the
    // stop rather than running on to 100000.
    EXPECT_GE(seen, 5000u);
    EXPECT_LT(seen, 20000u);
}

// Where a save may not replace the file, it writes it in place; the file
// keeps its owner, group, mode and every name it has.
TEST_F(WholeFileTest, SavingOtherUsersFilesKeepsEverythingAboutThem)
{
    // Files owned by root in a group of their own need root to set up; other runs skip.
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another user can only be set up as root";
    // The child joins group 4242 through SaveAsUnprivilegedUser's group argument, so it can write
    // the group-writable file.
    constexpr gid_t LAB = 4242;
    ::chmod(folder.Path().c_str(), 0755);
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {
        {"group-writable file in a shared folder", 0777, 0664},
        {"file in a sticky folder", 01777, 0666},
        {"file in a folder that allows no new file", 0555, 0666},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Folders are named by their mode in decimal: 0777 gives "511", 01777 gives "1023" and
        // 0555 gives "365".
        const std::filesystem::path shared = folder.Path() / std::to_string(c.folderMode);
        std::filesystem::create_directory(shared);
        const std::string path = (shared / "run1.profile").string();
        WriteBytes(path, OLD_CONTENT);
        // The file belongs to root, so the child is not its owner.
        ASSERT_EQ(::chown(path.c_str(), 0, LAB), 0);
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(shared.c_str(), c.folderMode);
        const struct stat before = StatOf(path);

        EXPECT_EQ(SaveAsUnprivilegedUser(path, Pattern(30), LAB), FileStatus::Ok);
        const struct stat after = StatOf(path);
        EXPECT_EQ(ReadBytes(path), Pattern(30));
        EXPECT_EQ(after.st_uid, 0u);
        EXPECT_EQ(after.st_gid, LAB);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // An unchanged inode shows the file was written in place rather than replaced by a new
        // one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1) << "no temporary file stays";
    }
}

TEST_F(WholeFileTest, OwnFilesAreReplacedAtOnceUnlessTheyHaveMoreNames)
{
    const std::string single = folder.File("single.profile");
    const std::string linked = folder.File("linked.profile");
    const std::string second = folder.File("second-name.profile");
    WriteBytes(single, OLD_CONTENT);
    WriteBytes(linked, OLD_CONTENT);
    ASSERT_EQ(::link(linked.c_str(), second.c_str()), 0);
    const ino_t singleBefore = StatOf(single).st_ino;
    const ino_t linkedBefore = StatOf(linked).st_ino;

    ASSERT_EQ(SaveWholeFile(single, Pattern(40)), FileStatus::Ok);
    ASSERT_EQ(SaveWholeFile(linked, Pattern(40)), FileStatus::Ok);
    // A file with one name and an owner who can save it is replaced by a new inode.
    EXPECT_NE(StatOf(single).st_ino, singleBefore) << "replaced by a new file";
    // A file with a second hard link keeps its inode, so both names still share it.
    EXPECT_EQ(StatOf(linked).st_ino, linkedBefore) << "written in place";
    EXPECT_EQ(ReadBytes(second), Pattern(40)) << "the second name sees the new content";
    EXPECT_EQ(StatOf(second).st_nlink, 2u);
}

TEST_F(WholeFileTest, SavingInPlaceFailsBeforeTouchingTheFileWhenTheSpaceIsMissing)
{
    const std::string linked = folder.File("linked.profile");
    WriteBytes(linked, OLD_CONTENT);
    ASSERT_EQ(::link(linked.c_str(), folder.File("other").c_str()), 0);
    FileResult status;
    {
        FileSizeLimit limit(4096);
        status = SaveWholeFile(linked, Pattern(10000));
    }
    EXPECT_EQ(status, FileStatus::WriteError);
    // The failure carries EFBIG from the size limit, and the linked file still holds its old
    // bytes.
    EXPECT_EQ(status.error, EFBIG);
    EXPECT_EQ(ReadBytes(linked), OLD_CONTENT);
}

TEST_F(WholeFileTest, ADanglingLinkCreatesTheFileItNames)
{
    const std::string target = folder.File("made-by-save.profile");
    const std::string link = folder.File("link.profile");
    // The link's target is relative, so it resolves in the link's own folder, where the save must
    // create the file.
    std::filesystem::create_symlink("made-by-save.profile", link);
    ASSERT_EQ(SaveWholeFile(link, Pattern(24)), FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), Pattern(24));
}

// Only a dot in the last path component counts: "lab.d" does not, while a trailing dot or a
// leading dot, as in ".hidden", leaves the name unchanged.
TEST(DefaultExtension, AddedOnlyToANameWithoutADot)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/home/lab/run1", "/home/lab/run1.profile"},
        {"run1", "run1.profile"},
        {"/home/lab.d/run1", "/home/lab.d/run1.profile"},
        {"/home/lab/run1.profile", "/home/lab/run1.profile"},
        {"/home/lab/run1.dat", "/home/lab/run1.dat"},
        {"/home/lab/run1.", "/home/lab/run1."},
        {"/home/lab/.hidden", "/home/lab/.hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.typed, ".profile"), c.saved) << c.typed;
    EXPECT_EQ(WithDefaultExtension("/tmp/pots", ".txt"), "/tmp/pots.txt");
}
