/*
 * Pins the exact English text of every message and caption the console shows, including the
 * formatters that insert a status code, two wiper values or a time in milliseconds. The pot and
 * configuration tests compare against these same words, so a change here must be made there too.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConsoleMessages.h"

// Every word of the console's boxes, spelled out as the operator reads it.
TEST(ConsoleMessages, EveryTextAndCaptionIsSpelledOut)
{
    // Each case pairs the value the program uses with the text expected. The formatter cases show
    // where each number lands; for example, 12 and 200 appear as "12 vs. 200".
    const struct {
        std::string shown;
        const char* spelled;
    } cases[] = {
        {MSG_INITIAL_READ_FAILED, "Error reading the pot wiper values. Setting to a default of 128."},
        {MSG_POT_READ_FAILED, "Error reading the pot wiper values."},
        {MSG_SEND_ALL_FAILED, "Error sending all of the pot values."},
        {MSG_READ_ALL_TIMEOUT, "Timeout getting pot values."},
        {MSG_BURN_ALL_FAILED, "Error burning all pots."},
        {CAPTION_POTS_BURNED, "Pots Burned"},
        {MSG_SELFTEST_FAILURE, "Failure"},
        {MSG_CONFIG_SET_FAILED, "Error setting the configuration."},
        {CAPTION_FILE_ERROR, "File Error"},
        {MSG_POT_FILE_NOT_WRITTEN, "The pot values could not be written completely. The file was left as it was before."},
        {MSG_ENTER_A_BYTE, "Enter a value from 0 to 255."},
        {MSG_POT_FILE_PARTLY_WRITTEN, "The pot values could not be written completely."},
        {MSG_POT_FILE_NOT_READ, "The pot values file could not be read."},
        {MSG_FILE_NOT_OPENED, "File could not be opened."},
        {MSG_NOT_A_REGULAR_FILE, "The file is not a regular file."},
        {FailureDuringSet(LINK_TIMEOUT), "Failure code during set: 13"},
        {FailureDuringSet(LinkStatusOf(TransportStatus::WriteTimedOut)), "Failure code during set: 14"},
        {FailureDuringRead(LINK_BAD_ACK), "Failure code during read: 127"},
        {ReadWriteMismatch(12, 200), "read and write do not match: 12 vs. 200"},
        {PotsBurnedIn(1234), "Pots burned to non-volatile wipers in 1234 ms."},
        {ConfigurationBurnedIn(56), "Configuration burned into Reror in 56 ms."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.spelled);
}
