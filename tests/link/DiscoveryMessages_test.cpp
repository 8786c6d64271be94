#include <gtest/gtest.h>

#include "DiscoveryMessages.h"

// Every word of discovery's boxes, spelled out as the operator reads it.
TEST(DiscoveryMessages, EveryTextAndCaptionIsSpelledOut)
{
    const struct {
        const char* shown;
        const char* spelled;
    } cases[] = {
        {DISCOVERY_ERROR_CAPTION, "Verrin Reror Error"},
        {MSG_NOT_FOUND, "Verrin Reror controller is not found on USB. Application is in Demo Mode."},
        {MSG_SETUP_FAILED, "Verrin Reror controller is found on USB, but there was an error in setting up the "
                           "device. Application is in Demo Mode."},
        {MSG_MODEL_FAILED, "Verrin Reror controller is found on USB, but there was an error in reading the model "
                           "number. Application is in Demo Mode."},
        {MSG_SERIAL_FAILED, "Verrin Reror controller is found on USB, but there was an error in reading the serial "
                            "number. Application is in Demo Mode."},
        {MSG_CONFIG_READ_FAILED, "Verrin Reror controller is found on USB, but there was an error in reading the "
                                 "instrument configuration. Application is in Demo Mode."},
        {DEMO_MODE_CAPTION, "Orvex Reror"},
        {MSG_DEMO_MODE, "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.shown, c.spelled);
}
