/*
 * Checks the exact texts a script receives when a panel's link fails, when it names a panel that
 * is not offered, and when a profile file cannot be used. Each text names its subject and ends
 * with the detail a reader needs without other documentation. Link statuses keep their number in
 * parentheses. File failures add the C library's wording for the errno.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "LightRequests.h"
#include "ScriptTexts.h"

namespace {

// A script's reader learns what a link status means without the man page.
TEST(ScriptTexts, ALinkStatusIsSaidInWordsWithItsNumber)
{
    // Each status is paired with its sentence. The number is repeated at the end so it can still
    // be looked up.
    const struct {
        std::int32_t status;
        const char* text;
    } cases[] = {
        {13, "panel A did not answer in time (link status 13)"},
        {127, "panel A answered with a wrong acknowledgement (link status 127)"},
        {1, "panel A is gone (unplugged, or its port was closed) (link status 1)"},
        {4, "panel A could not be sent the command (the port refused or lost the bytes) (link status 4)"},
        {14, "panel A could not be sent the command in time (link status 14)"},
        {8, "panel A failed at its port (link status 8)"},
        {255, "panel A cannot be opened (link status 255)"},
        {6, "panel A did not acknowledge the command (link status 6)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkFailureText("A", c.status), c.text);
}

TEST(ScriptTexts, ThePanelsOnOfferAreNamedAsTheyAreSaid)
{
    // The count is how many panels are offered, lettered from A: 1 gives "only panel A", 2 gives
    // "A and B", and 3 or more give a range ending at the last letter.
    EXPECT_EQ(PanelNotOfferedText("B", 1), "no panel \"B\": only panel A is on offer");
    EXPECT_EQ(PanelNotOfferedText("C", 2), "no panel \"C\": panels A and B are on offer");
    EXPECT_EQ(PanelNotOfferedText("D", 3), "no panel \"D\": panels A to C are on offer");
    EXPECT_EQ(PanelNotOfferedText("E", 4), "no panel \"E\": panels A to D are on offer");
}

TEST(ScriptTexts, AFileErrorNamesTheFile)
{
    const std::string path = "/data/a.profile";
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::CannotOpen, ENOENT}),
              "/data/a.profile: file not found (No such file or directory)");
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::CannotOpen, EACCES}),
              "/data/a.profile: cannot be opened (Permission denied)");
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::CannotOpen, EISDIR}),
              "/data/a.profile: cannot be opened (Is a directory)");
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::NotRegular, 0}), "/data/a.profile: not a regular file");
    // The step count follows from the limit: 64 MiB is 67,108,864 bytes, and divided by 24 bytes
    // per step that gives 2,796,202 whole steps.
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::TooLarge, 0}),
              "/data/a.profile: larger than 64 MiB, the most a profile can hold (2,796,202 steps)");
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::ReadError, EIO}),
              "/data/a.profile: could not be read completely (Input/output error)");
    EXPECT_EQ(ProfileFileFailureText(path, {FileStatus::OutOfMemory, ENOMEM}),
              "/data/a.profile: not enough memory to load the profile (Cannot allocate memory)");
    EXPECT_EQ(NotAProfileText(path),
              "/data/a.profile: does not look like a profile (its size is not a multiple of 24 bytes)");
}

}  // namespace
