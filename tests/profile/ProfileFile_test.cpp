/*
 * Tests reading and writing profile files made of 24-byte step records. Saved steps must load back
 * as the same rows and bytes, and an empty save must truncate the file. A trailing partial record
 * is read as a zero-filled last step. Files over the 64 MiB limit are refused before they are
 * read, and a forked child with a small address-space limit checks that running out of memory is
 * reported. A failed save must leave the existing file and folder as they were.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProcessFigures.h"
#include "ProfileFile.h"
#include "Steps.h"
#include "TempFolder.h"

namespace {

// Comparing the texts that rows display checks the load the way an operator would see it.
std::vector<std::array<std::string, 6>> Rows(const std::vector<ProfileStep>& steps)
{
    std::vector<std::array<std::string, 6>> rows;
    for (const ProfileStep& step : steps)
        rows.push_back(StepRowTexts(step));
    return rows;
}

// The steps include a negative duration and intensities outside 0 to 100; these are saved and
// loaded as they stand.
const std::vector<ProfileStep> THREE_STEPS = {Step(30, 40, 100, 0, 5, 0), Step(0, 0, 0, 0, 0, 1),
                                              Step(-3, 1234, -5, 101, 7, 1)};

}  // namespace

class ProfileFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("lab.profile");
};

TEST_F(ProfileFileTest, SavedProfileOpensAsTheSameRows)
{
    ASSERT_EQ(WriteProfileFile(path, THREE_STEPS), FileStatus::Ok);
    // Three steps of 24 bytes each make 72 bytes.
    EXPECT_EQ(ReadBytes(path).size(), 3 * 24u);
    const ProfileLoad load = ReadProfileFile(path);
    ASSERT_EQ(load.status, FileStatus::Ok);
    EXPECT_EQ(Rows(load.steps), Rows(THREE_STEPS));
    EXPECT_EQ(BytesOfSteps(load.steps), ReadBytes(path));
}

TEST_F(ProfileFileTest, SavingAnEmptyListTruncatesToZeroBytes)
{
    // The 72 bytes of 0x55 that are already there show that saving an empty list truncates the
    // file and does not leave old bytes behind.
    WriteBytes(path, std::vector<std::uint8_t>(72, 0x55));
    ASSERT_EQ(WriteProfileFile(path, {}), FileStatus::Ok);
    EXPECT_TRUE(ReadBytes(path).empty());
    const ProfileLoad load = ReadProfileFile(path);
    EXPECT_EQ(load.status, FileStatus::Ok);
    EXPECT_TRUE(load.steps.empty());
}

TEST_F(ProfileFileTest, FileOf48BytesGivesTwoStepsInFileOrder)
{
    // Each record starts at a multiple of 24, with the duration at its offset 0 and the pause byte
    // at its offset 20.
    std::vector<std::uint8_t> bytes(48, 0);
    bytes[0] = 11;        // first duration
    bytes[24] = 22;       // second duration
    bytes[24 + 20] = 1;   // second pauses
    WriteBytes(path, bytes);
    const ProfileLoad load = ReadProfileFile(path);
    ASSERT_EQ(load.status, FileStatus::Ok);
    ASSERT_EQ(load.steps.size(), 2u);
    EXPECT_EQ(load.steps[0].duration, 11);
    EXPECT_FALSE(PausesAfter(load.steps[0]));
    EXPECT_EQ(load.steps[1].duration, 22);
    EXPECT_TRUE(PausesAfter(load.steps[1]));
}

TEST_F(ProfileFileTest, PauseIsTheSingleByteAtOffset20)
{
    // Any non-zero pause byte means a pause, shown as "X", while values in the padding bytes 21 to
    // 23 have no effect.
    const struct {
        std::uint8_t pause;
        std::uint8_t padding;
        bool pauses;
    } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {0xFF, 0, true}, {0, 0xFF, false}, {0, 1, false}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record(24, 0);
        record[20] = c.pause;
        record[21] = record[22] = record[23] = c.padding;
        const auto steps = StepsFromBytes(record);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(PausesAfter(steps[0]), c.pauses) << int(c.pause) << "/" << int(c.padding);
        EXPECT_EQ(StepRowTexts(steps[0])[5], c.pauses ? "X" : " ");
    }
}

// The first record is 24 bytes of 0x01, so its duration is 0x01010101. The fragment bytes 9, 10,
// 11 and so on fill the second step in little-endian order. Four bytes give a duration of
// 0x0C0B0A09. With 23 bytes, the pause is byte 20 of the fragment, 29, and D is 0x1C1B1A19.
TEST_F(ProfileFileTest, TrailingFragmentBecomesAZeroFilledLastStep)
{
    const struct {
        std::size_t fragment;
        std::int32_t duration;
        std::int32_t percentA;
    } cases[] = {{1, 0x09, 0}, {4, 0x0C0B0A09, 0}, {5, 0x0C0B0A09, 0x0D}, {23, 0x0C0B0A09, 0x100F0E0D}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(24, 0x01);
        for (std::size_t i = 0; i < c.fragment; ++i)
            bytes.push_back(static_cast<std::uint8_t>(9 + i));
        const auto steps = StepsFromBytes(bytes);
        ASSERT_EQ(steps.size(), 2u) << c.fragment;
        EXPECT_EQ(steps[0].duration, 0x01010101);
        EXPECT_EQ(steps[1].duration, c.duration) << c.fragment;
        EXPECT_EQ(steps[1].percentA, c.percentA) << c.fragment;
        EXPECT_EQ(steps[1].pause, c.fragment > 20 ? 9 + 20 : 0) << c.fragment;
        EXPECT_EQ(steps[1].percentD, c.fragment == 23 ? 0x1C1B1A19 : 0) << c.fragment;
    }
}

TEST_F(ProfileFileTest, FailedOpenGivesNoSteps)
{
    // A missing file and a folder are both reported as CannotOpen.
    EXPECT_EQ(ReadProfileFile(folder.File("absent.profile")).status, FileStatus::CannotOpen);
    const ProfileLoad load = ReadProfileFile(folder.Path().string());
    EXPECT_EQ(load.status, FileStatus::CannotOpen);
    EXPECT_TRUE(load.steps.empty());
}

TEST_F(ProfileFileTest, ProfilesLargerThan64MiBAreRefusedUnread)
{
    // The sizes tried are one byte over 64 MiB, one byte over the limit constant, and 4 GiB, which
    // does not fit in 32 bits.
    for (const std::uintmax_t size :
         {std::uintmax_t{67'108'865}, std::uintmax_t{PROFILE_SIZE_LIMIT} + 1, std::uintmax_t{1} << 32}) {
        WriteBytes(path, {});
        std::filesystem::resize_file(path, size);  // sparse: costs no disk
        const std::uint64_t readBefore = BytesReadSoFar();
        const ProfileLoad load = ReadProfileFile(path);
        EXPECT_EQ(load.status, FileStatus::TooLarge) << size;
        EXPECT_TRUE(load.steps.empty());
        // Fewer than 65536 bytes are read, which shows the size is checked before any steps are
        // read.
        EXPECT_LT(BytesReadSoFar() - readBefore, 65536u) << size;
    }
    // The limit is 64 MiB, that is 64 × 1,048,576 = 67,108,864 bytes.
    EXPECT_EQ(PROFILE_SIZE_LIMIT, 67108864u);
}

#if !defined(__SANITIZE_ADDRESS__)
// This test is compiled only when AddressSanitizer is off. The check runs in a forked child, so
// the address-space limit does not affect the test process.
TEST_F(ProfileFileTest, RunningOutOfMemoryIsAFailureNotACrash)
{
    // 48 MiB of steps, opened by a child whose address space has room for
    // much less than that.
    WriteBytes(path, {});
    std::filesystem::resize_file(path, std::uintmax_t{48} << 20);
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        // The first number in statm is the process size in pages; the child gets that size plus 16
        // MiB of room, far short of the 48 MiB file.
        const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{16} << 20);
        const rlimit limit{room, room};
        // Exit code 2 means the limit could not be set, 0 means an OutOfMemory status with ENOMEM
        // and no steps, and 1 means any other outcome.
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        const ProfileLoad load = ReadProfileFile(path);
        ::_exit(load.status == FileStatus::OutOfMemory && load.status.error == ENOMEM && load.steps.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A crash inside the reader shows up here as an end by signal and not as an exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

TEST_F(ProfileFileTest, FailedSaveLeavesTheOldProfileByteIdentical)
{
    ASSERT_EQ(WriteProfileFile(path, THREE_STEPS), FileStatus::Ok);
    const auto old = ReadBytes(path);
    std::filesystem::create_directory(folder.Path() / "taken");
    // Saving to a path that is a folder, or inside a folder that does not exist, must fail with
    // CannotOpen.
    EXPECT_EQ(WriteProfileFile(folder.File("taken"), THREE_STEPS), FileStatus::CannotOpen);
    EXPECT_EQ(WriteProfileFile(folder.File("no/such/folder.profile"), THREE_STEPS), FileStatus::CannotOpen);
    EXPECT_EQ(ReadBytes(path), old);
    // The folder listing holds only the saved profile and the folder, so the failed saves left no
    // other file behind.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"lab.profile", "taken"}));
}
