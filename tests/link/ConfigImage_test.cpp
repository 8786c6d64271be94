/*
 * Checks the conversion between the controller's 27-byte configuration image and the config
 * struct. The image holds seven single-byte fields, three little-endian floats and an eight-byte
 * serial with its terminating zero, read in that order, and writing the struct back must give the
 * same 27 bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ConfigImage.h"

namespace {

// A block as the controller sends it: coefficients little-endian.
constexpr ConfigImageBytes WIRE = {0x07, 1,    192,  1,    64,   255,  100,  0x00, 0x00,
                                   0x80, 0xBF,  // -1.0
                                   0x00, 0x00, 0x20, 0x41,  // 10.0
                                   0xDB, 0x0F, 0x49, 0x40,  // 3.14159274
                                   '1',  '0',  '0',  '0',  '1',  '0',  '1',  0};

TEST(ConfigImage, TheWireImageIsReadFieldByFieldLittleEndian)
{
    const RerorConfig config = ConfigFromImage(WIRE.data());
    EXPECT_EQ(config.opaqueByte, 7);
    EXPECT_EQ(config.triggerArmed, 1);
    EXPECT_EQ(config.triggerLevel, 192);
    EXPECT_EQ(config.powerOnEnabled, 1);
    EXPECT_EQ(config.powerOnLevel, 64);
    EXPECT_EQ(config.maxPwm, 255);
    EXPECT_EQ(config.maxTemp, 100);
    EXPECT_EQ(config.coeffA, -1.0f);
    EXPECT_EQ(config.coeffB, 10.0f);
    EXPECT_EQ(config.coeffC, 3.14159274f);
    EXPECT_STREQ(config.rerorSerial.data(), "1000101");
}

TEST(ConfigImage, WritingTheBlockGivesTheSameBytesBack)
{
    // Byte-for-byte equality with WIRE shows that no field or float byte is reordered or dropped
    // on the round trip.
    EXPECT_EQ(ConfigImage(ConfigFromImage(WIRE.data())), WIRE);
}

}  // namespace
