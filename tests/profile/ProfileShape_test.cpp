#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProfileFile.h"
#include "ProfileShape.h"
#include "TempFolder.h"

namespace {

void WriteZeros(const std::string& path, std::size_t size)
{
    std::ofstream(path, std::ios::binary) << std::string(size, '\0');
}

// Only the length can tell a profile from another file named *.profile.
TEST(ProfileShape, AFileLooksLikeAProfileWhenItHoldsWholeSteps)
{
    TempFolder folder;
    const struct {
        std::size_t size;
        bool looksLikeProfile;
    } cases[] = {{0, true}, {24, true}, {48, true}, {24 * 1000, true},
                 {1, false}, {23, false}, {25, false}, {47, false}, {24 * 1000 + 12, false}};
    for (const auto& c : cases) {
        const std::string path = folder.File(std::to_string(c.size) + ".profile");
        WriteZeros(path, c.size);
        EXPECT_EQ(LooksLikeProfile(path), c.looksLikeProfile) << c.size << " bytes";
    }
}

// A shell start-up file is the file the check is there for.
TEST(ProfileShape, AShellStartUpFileDoesNotLookLikeAProfile)
{
    TempFolder folder;
    const std::string path = folder.File(".profile");
    std::ofstream(path) << "# ~/.profile: executed by the command interpreter for login shells.\n"
                           "if [ -d \"$HOME/bin\" ] ; then\n    PATH=\"$HOME/bin:$PATH\"\nfi\n";
    ASSERT_NE(std::filesystem::file_size(path) % 24, 0u);
    EXPECT_FALSE(LooksLikeProfile(path));
}

// What cannot be examined is the reader's to report, with its own words.
TEST(ProfileShape, WhatIsNoRegularFileIsLeftToTheReader)
{
    TempFolder folder;
    EXPECT_TRUE(LooksLikeProfile(folder.File("missing.profile")));
    EXPECT_TRUE(LooksLikeProfile(folder.Path().string()));
    EXPECT_TRUE(LooksLikeProfile("/dev/null"));
    const std::string huge = folder.File("huge.profile");
    WriteZeros(huge, 0);
    std::filesystem::resize_file(huge, PROFILE_SIZE_LIMIT + 1);
    EXPECT_TRUE(LooksLikeProfile(huge));
}

}  // namespace
