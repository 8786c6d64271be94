/*
 * Tests, without any window, the conversions between the configuration record and the box texts.
 * SerialFromText and SerialText handle the eight-byte serial, and DisplayOfConfig produces the
 * texts shown. ApplyConfigEntry checks all six entries first and changes the record only if every
 * one is accepted. The round-trip test shows that displaying values and sending them back unedited
 * loses the digits beyond the first decimal.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigFields.h"
#include "ConfigImage.h"

TEST(SerialBox, FirstSevenCharactersLowBytesZeroFilled)
{
    using Serial = std::array<char, 8>;
    // Each code point keeps only its low byte: U+00E9 gives 0xE9, U+20AC gives 0xAC and U+1F600
    // gives 0x00. At most seven characters are kept, and the remaining bytes are zero.
    const struct {
        std::u32string text;
        Serial serial;
    } cases[] = {
        {U"", Serial{}},
        {U"R1", Serial{'R', '1'}},
        {U"ABCDEFG", Serial{'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}},
        {U"ABCDEFGHIJ", Serial{'A', 'B', 'C', 'D', 'E', 'F', 'G', 0}},
        {U"\u00E9\u20AC", Serial{'\xE9', '\xAC'}},
        {U"A\U0001F600", Serial{'A', '\x00'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialFromText(c.text), c.serial) << c.text.size() << " characters";
}

TEST(SerialBox, ShownUpToTheFirstZeroByteAtMostEight)
{
    // Reading stops at the first zero byte. With no zero byte all eight bytes are shown, and bytes
    // pass through unchanged.
    EXPECT_EQ(SerialText({'S', 'N', '0', '1', 0, 'X', 'Y', 'Z'}), "SN01");
    EXPECT_EQ(SerialText({'1', '2', '3', '4', '5', '6', '7', '8'}), "12345678");
    EXPECT_EQ(SerialText({}), "");
    EXPECT_EQ(SerialText({'\xE9', '\xAC'}), "\xE9\xAC");
}

TEST(ConfigFields, EntryGoesIntoItsSixFieldsOnly)
{
    RerorConfig config;
    // Fields without a box get non-default values, so any overwrite would show.
    config.opaqueByte = 0x5A;
    config.triggerArmed = 1;
    config.triggerLevel = 101;
    config.powerOnEnabled = 1;
    config.powerOnLevel = 63;
    ASSERT_EQ(ApplyConfigEntry({"255", "44", "1e-3", "-2.5", "letters", U"ABCDEFGHIJ"}, config),
              ConfigEntryOutcome::Applied);
    EXPECT_EQ(config.maxPwm, 255);
    EXPECT_EQ(config.maxTemp, 44);
    EXPECT_EQ(float{config.coeffA}, 0.001f);
    EXPECT_EQ(float{config.coeffB}, -2.5f);
    // Text that is no number gives 0.0 rather than a refusal.
    EXPECT_EQ(float{config.coeffC}, 0.0f);
    EXPECT_EQ(SerialText(config.rerorSerial), "ABCDEFG");
    EXPECT_EQ(config.rerorSerial[7], 0);
    EXPECT_EQ(config.opaqueByte, 0x5A);
    EXPECT_EQ(config.triggerArmed, 1);
    EXPECT_EQ(config.triggerLevel, 101);
    EXPECT_EQ(config.powerOnEnabled, 1);
    EXPECT_EQ(config.powerOnLevel, 63);
}

TEST(ConfigFields, ABadBoxRefusesTheWholeEntry)
{
    // Byte ranges are checked before the coefficients, so "256" together with "inf" reports
    // ByteOutOfRange. Bytes too large for an int are refused as out of range too.
    const struct {
        ConfigEntry entry;
        ConfigEntryOutcome outcome;
    } cases[] = {
        {{"256", "20", "2.5", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"-1", "20", "2.5", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"20", "300", "2.5", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"20", "-5", "2.5", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"99999999999", "99999999999", "2.5", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"256", "20", "inf", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::ByteOutOfRange},
        {{"20", "20", "inf", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::CoefficientNotFinite},
        {{"20", "20", "2.5", "nan", "4.5", U"NEW"}, ConfigEntryOutcome::CoefficientNotFinite},
        {{"20", "20", "2.5", "3.5", "1e39", U"NEW"}, ConfigEntryOutcome::CoefficientNotFinite},
        {{"20", "20", "0x1p3", "3.5", "4.5", U"NEW"}, ConfigEntryOutcome::CoefficientNotFinite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.maxPwm + " " + c.entry.maxTemp + " " + c.entry.coeffA + " " + c.entry.coeffB + " " +
                     c.entry.coeffC);
        RerorConfig config;
        config.maxPwm = 7;
        config.maxTemp = 8;
        config.coeffA = 1.5f;
        // A copy is taken before the call and compared byte for byte through ConfigImage, which
        // proves a refusal writes nothing.
        const RerorConfig before = config;
        EXPECT_EQ(ApplyConfigEntry(c.entry, config), c.outcome);
        EXPECT_EQ(ConfigImage(config), ConfigImage(before));
    }
}

TEST(ConfigFields, DisplayInBoxOrder)
{
    RerorConfig config;
    config.maxPwm = 200;
    config.maxTemp = 7;
    config.coeffA = 0.0123f;
    config.coeffB = -1.25f;
    config.coeffC = 100.0f;
    config.rerorSerial = {'R', 'X', '-', '7', 0, 0, 0, 0};
    const ConfigDisplay shown = DisplayOfConfig(config);
    EXPECT_EQ(shown.maxPwm, "200");
    EXPECT_EQ(shown.maxTemp, "7");
    // One decimal: 0.0123 shows as "0.0", -1.25 as "-1.2" and 100 as "100.0".
    EXPECT_EQ(shown.coeffA, "0.0");
    EXPECT_EQ(shown.coeffB, "-1.2");
    EXPECT_EQ(shown.coeffC, "100.0");
    EXPECT_EQ(shown.serialLatin1, "RX-7");
}

TEST(ConfigFields, ShowingAndSendingUneditedKeepsOnlyOneDecimal)
{
    RerorConfig config;
    config.coeffA = 0.0123f;
    config.coeffB = 3.14159f;
    config.rerorSerial = {'S', 'N', '1', 0, 0, 0, 0, 0};
    const ConfigDisplay shown = DisplayOfConfig(config);
    // The shown serial is widened character by character into the entry's text type.
    std::u32string serial(shown.serialLatin1.begin(), shown.serialLatin1.end());
    ApplyConfigEntry({shown.maxPwm, shown.maxTemp, shown.coeffA, shown.coeffB, shown.coeffC, serial}, config);
    // 0.0123 comes back as 0.0, and 3.14159 comes back as 3.1.
    EXPECT_EQ(float{config.coeffA}, 0.0f);
    EXPECT_EQ(float{config.coeffB}, 3.1f);
    EXPECT_EQ(SerialText(config.rerorSerial), "SN1");
}
