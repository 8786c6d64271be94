/*
 * Pins down the operator-facing text of discovery: the error caption, the full text DemoModeText
 * builds for each failure code, the demo caption and notice, and the Filled helper that puts
 * values into numbered placeholders. Each built string is compared with its full spelling, so any
 * change in wording or spacing fails here.
 */
#include <gtest/gtest.h>

#include "DiscoveryMessages.h"

// Every word of discovery's boxes, spelled out as the operator reads it.
TEST(DiscoveryMessages, EveryTextAndCaptionIsSpelledOut)
{
    // Holding the built text as std::string lets one comparison cover both constants and the
    // strings returned by DemoModeText.
    const struct {
        std::string shown;
        const char* spelled;
    } cases[] = {
        {DISCOVERY_ERROR_CAPTION, "Verrin Reror Error"},
        {DemoModeText(MSG_NOT_FOUND), "Verrin Reror controller is not found on USB. Application is in Demo Mode."},
        {DemoModeText(MSG_SETUP_FAILED), "Verrin Reror controller is found on USB, but there was an error in setting "
                                         "up the device. Application is in Demo Mode."},
        {DemoModeText(MSG_MODEL_FAILED), "Verrin Reror controller is found on USB, but there was an error in reading "
                                         "the model number. Application is in Demo Mode."},
        {DemoModeText(MSG_SERIAL_FAILED), "Verrin Reror controller is found on USB, but there was an error in reading "
                                          "the serial number. Application is in Demo Mode."},
        {DemoModeText(MSG_CONFIG_READ_FAILED), "Verrin Reror controller is found on USB, but there was an error in "
                                               "reading the instrument configuration. Application is in Demo Mode."},
        {DEMO_MODE_CAPTION, "Orvex Reror"},
        {MSG_DEMO_MODE, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.spelled);
}

// A translation may put the values in another order, and a percent sign
// that marks no value stays as it is.
TEST(OperatorText, FilledPutsEachValueWhereItsNumberStands)
{
    const struct {
        const char* text;
        std::initializer_list<std::string> values;
        const char* filled;
    } cases[] = {
        {"Panel %1 (%2) is simulated", {"B", "/dev/ttyUSB1"}, "Panel B (/dev/ttyUSB1) is simulated"},
        {"(%2) Panel %1", {"B", "/dev/ttyUSB1"}, "(/dev/ttyUSB1) Panel B"},
        {"100% of %1", {"A"}, "100% of A"},
        {"%3 is not given", {"A"}, "%3 is not given"},
        {"ends in %", {}, "ends in %"},
        {"a value with %1 in it: %2", {"%2", "x"}, "a value with %2 in it: x"},
    };
    // In the last case the first value itself contains %2, and it stays as text: each placeholder
    // is filled once from the original text, not searched for again in what was put in. A %3 with
    // only one value, and a trailing % with none, both stay unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(Filled(c.text, c.values), c.filled) << c.text;
}
