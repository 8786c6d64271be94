#include <gtest/gtest.h>

#include "FileMessages.h"

// The file texts shared by profiles and pot value files, as the operator reads them.
TEST(FileMessages, EveryTextIsSpelledOut)
{
    EXPECT_STREQ(MSG_FILE_NOT_OPENED, "File could not be opened.");
    EXPECT_STREQ(MSG_NOT_A_REGULAR_FILE, "The file is not a regular file.");
}
