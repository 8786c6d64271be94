#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "WholeFile.h"

namespace {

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
    return info.st_mode & 07777;
}

}  // namespace

class WholeFileTest : public testing::Test {
protected:
    TempFolder folder;
};

TEST_F(WholeFileTest, SavedBytesReadBackUnchanged)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{100000}}) {
        const std::string path = folder.File("data.bin");
        ASSERT_EQ(WriteFileAtomically(path, Pattern(size)), FileStatus::Ok) << size;
        std::vector<std::uint8_t> read;
        ASSERT_EQ(ReadWholeFile(path, read), FileStatus::Ok);
        EXPECT_EQ(read, Pattern(size)) << size;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"data.bin"}) << "no temporary file stays behind";
    }
}

TEST_F(WholeFileTest, ReplacingAFileKeepsItsPermissions)
{
    const std::string path = folder.File("kept.txt");
    WriteBytes(path, OLD_CONTENT);
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(WriteFileAtomically(path, Pattern(10)), FileStatus::Ok);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(ReadBytes(path), Pattern(10));
}

TEST_F(WholeFileTest, ReplacingAFileKeepsItsOwnerWherePermitted)
{
    const std::string path = folder.File("theirs.txt");
    WriteBytes(path, OLD_CONTENT);
    if (::chown(path.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs privileges";
    ASSERT_EQ(WriteFileAtomically(path, Pattern(10)), FileStatus::Ok);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(WholeFileTest, NewFileGetsTheUsualPermissions)
{
    const mode_t mask = ::umask(022);
    const std::string path = folder.File("new.txt");
    const FileStatus status = WriteFileAtomically(path, Pattern(3));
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
    ASSERT_EQ(WriteFileAtomically(link, Pattern(5)), FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), Pattern(5));
}

TEST_F(WholeFileTest, WriteErrorLeavesTheOldFileAndNoTemporary)
{
    const std::string path = folder.File("old.bin");
    WriteBytes(path, OLD_CONTENT);
    FileStatus status;
    {
        FileSizeLimit limit(4096);
        status = WriteFileAtomically(path, Pattern(10000));
    }
    EXPECT_EQ(status, FileStatus::WriteError);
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
        EXPECT_EQ(WriteFileAtomically(c.path, Pattern(24)), FileStatus::CannotOpen) << c.what;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a-folder"});
    EXPECT_EQ(ReadBytes(folder.File("a-folder/inside.txt")), OLD_CONTENT);
}

// Runs save in a child process that, when started as root, gives up its
// privileges first, so that file permissions apply to it; gives its status.
FileStatus SaveAsUnprivilegedUser(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(static_cast<int>(WriteFileAtomically(path, bytes)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<FileStatus>(WEXITSTATUS(status)) : FileStatus::Ok;
}

TEST_F(WholeFileTest, PermissionsAreHonouredLikeAnOpenForWriting)
{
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

    EXPECT_EQ(SaveAsUnprivilegedUser(inLockedFolder, Pattern(24)), FileStatus::CannotOpen);
    EXPECT_EQ(SaveAsUnprivilegedUser(readOnly, Pattern(24)), FileStatus::CannotOpen);
    EXPECT_EQ(ReadBytes(inLockedFolder), OLD_CONTENT);
    EXPECT_EQ(ReadBytes(readOnly), OLD_CONTENT);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lockedFolder), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(openFolder), {}), 1);
}

TEST_F(WholeFileTest, ReadingWhatIsNoRegularFileFailsToOpen)
{
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(ReadWholeFile(folder.File("absent.profile"), bytes), FileStatus::CannotOpen);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadWholeFile(folder.Path().string(), bytes), FileStatus::CannotOpen);
    EXPECT_EQ(ReadWholeFile("/dev/zero", bytes), FileStatus::CannotOpen);
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(pipe, bytes), FileStatus::CannotOpen) << "and does not wait for a writer";
}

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
