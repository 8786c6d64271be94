/*
 * Tests where journals are stored and which stored journal counts as the newest.
 * DefaultJournalFolder follows XDG_STATE_HOME when it is absolute and otherwise falls back to a
 * path under HOME. LatestJournal picks the newest timestamp-named file in a folder by comparing
 * names. Both suites are parameterized, and PrintTo and the name generators label each case by its
 * name field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "JournalFolder.h"
#include "JournalTestSupport.h"

namespace {

struct DefaultFolderCase {
    const char* name;
    std::optional<std::string> stateHome;
    const char* folder;
};

// Lets gtest print the case by its name instead of its raw bytes.
void PrintTo(const DefaultFolderCase& testCase, std::ostream* out) { *out << testCase.name; }

class DefaultJournalFolderTest : public ::testing::TestWithParam<DefaultFolderCase> {};

TEST_P(DefaultJournalFolderTest, FollowsXdgStateHome)
{
    // HOME is fixed, so the fallback path is predictable.
    const ScopedEnvironment home("HOME", "/home/tester");
    // An empty optional gives the Unset case, which falls back like the empty and relative values.
    const ScopedEnvironment stateHome("XDG_STATE_HOME", GetParam().stateHome);
    EXPECT_EQ(DefaultJournalFolder(), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultJournalFolderTest,
    ::testing::Values(DefaultFolderCase{"Absolute", "/srv/state", "/srv/state/verrin/runs"},
                      DefaultFolderCase{"TrailingSlash", "/srv/state/", "/srv/state/verrin/runs"},
                      DefaultFolderCase{"RelativeIsIgnored", "srv/state", "/home/tester/.local/state/verrin/runs"},
                      DefaultFolderCase{"Empty", "", "/home/tester/.local/state/verrin/runs"},
                      DefaultFolderCase{"Unset", std::nullopt, "/home/tester/.local/state/verrin/runs"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LatestCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    // Empty means no journal is expected, and the test then expects an empty string.
    const char* latest;  // empty: none
};

void PrintTo(const LatestCase& testCase, std::ostream* out) { *out << testCase.name; }

class LatestJournalTest : public ::testing::TestWithParam<LatestCase> {};

TEST_P(LatestJournalTest, PicksTheNewestByName)
{
    const TempFolder folder;
    for (const std::string& file : GetParam().files)
        std::ofstream(folder / file) << "wall_time\r\n";
    for (const std::string& inner : GetParam().folders)
        std::filesystem::create_directory(folder / inner);
    const std::string latest = GetParam().latest;
    // The expected value is the full path inside the folder, not the bare name.
    EXPECT_EQ(LatestJournal(folder.Path()), latest.empty() ? std::string() : folder / latest);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LatestJournalTest,
    ::testing::Values(
        LatestCase{"Empty", {}, {}, ""},
        LatestCase{"LaterStart", {"2026-12-13T09-59-59.csv", "2026-12-13T14-03-12.csv", "2025-12-31T23-59-59.csv"},
                   {}, "2026-12-13T14-03-12.csv"},
        LatestCase{"SuffixAfterPlainName", {"2026-12-13T14-03-12.csv", "2026-12-13T14-03-12-2.csv"}, {},
                   "2026-12-13T14-03-12-2.csv"},
        LatestCase{"SuffixesByNumber",
                   {"2026-12-13T14-03-12-2.csv", "2026-12-13T14-03-12-10.csv", "2026-12-13T14-03-12-9.csv"}, {},
                   "2026-12-13T14-03-12-10.csv"},
        LatestCase{"OtherFilesIgnored",
                   {"2025-01-01T00-00-00.csv", "notes.csv", "zzz.csv", "2027-01-01T00-00-00.csv.part",
                    "2027-01-01T00-00-00.txt", "2027-01-01T00-00-00-x.csv", "2027-01-01T00-00-00-1.csv"},
                   {}, "2025-01-01T00-00-00.csv"},
        LatestCase{"FoldersIgnored", {"2025-01-01T00-00-00.csv"}, {"2030-01-01T00-00-00.csv"},
                   "2025-01-01T00-00-00.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LatestJournal, IsEmptyForAMissingFolder)
{
    const TempFolder folder;
    // A folder that does not exist yields an empty string.
    EXPECT_EQ(LatestJournal(folder / "missing"), "");
}

}  // namespace
