/*
 * Pins down how typed text becomes numbers and how floats are shown. Leading blanks and a sign are
 * accepted, and reading stops at the first character that does not fit. Integers saturate at the
 * signed 32-bit ends, byte boxes refuse values outside 0 to 255, and floats accept only finite
 * decimals in float range. The last test checks that reading and showing keep a decimal point
 * whatever the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "NumberText.h"
#include "TempFolder.h"

TEST(MainWindowBoxes, ReadTheLeadingSignedDecimal)
{
    // Text with no digits reads as 0, and a blank between the sign and the digits ends the number,
    // so "- 3" is 0.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"40", 40},   {"-5", -5},         {"+7", 7},          {"007", 7},
                 {"  12", 12}, {"12abc", 12},      {"", 0},            {"abc", 0},
                 {"-", 0},     {"- 3", 0},         {"2147483647", 2147483647},
                 {"99999999999", 2147483647},      {"-2147483648", -2147483647 - 1},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(IntegerAfterBlanks(c.text), c.value) << '"' << c.text << '"';
}

TEST(ByteBoxes, RefuseWhatLiesOutside0To255)
{
    // Unreadable text gives 0 rather than nothing. Only a number outside the range is refused,
    // overflowing text included, which is refused rather than clamped to 255. Reading stops at the
    // point, so "1.9" is 1.
    const struct {
        const char* text;
        std::optional<int> byte;
    } cases[] = {
        {"0", 0},        {"255", 255},      {"+12", 12},         {" \t\n12", 12},   {"12abc", 12},
        {"abc", 0},      {"", 0},           {"- 5", 0},          {"1.9", 1},          {"-0", 0},
        {"256", {}},     {"300", {}},       {"-1", {}},          {"99999999999", {}}, {"-99999999999", {}},
    };
    for (const auto& c : cases) {
        const std::optional<std::uint8_t> read = ByteInRange(c.text);
        EXPECT_EQ(read.has_value(), c.byte.has_value()) << '"' << c.text << '"';
        if (read && c.byte) {
            EXPECT_EQ(*read, *c.byte) << '"' << c.text << '"';
        }
    }
}

TEST(IntegerBoxes, SaturateAtTheSigned32BitEnds)
{
    EXPECT_EQ(IntegerFromText("2147483647"), 2147483647);
    EXPECT_EQ(IntegerFromText("2147483648"), 2147483647);
    EXPECT_EQ(IntegerFromText("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(IntegerFromText("-2147483649"), -2147483647 - 1);
    EXPECT_EQ(IntegerFromText("00000000000000000000042"), 42);
}

TEST(FloatBoxes, ReadLikeTheCLibraryReadsDecimals)
{
    // Reading stops at the first character that cannot continue a decimal. An exponent with no
    // digits is dropped ("2e" is 2), a comma ends the number ("7,5" is 7), and an underflow such
    // as 1e-50 reads as 0 rather than nothing.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1e-3", 0.001f},   {"0.0123", 0.0123f}, {"  -2.5", -2.5f},  {"+3", 3.0f},   {".5", 0.5f},
        {"5.", 5.0f},       {"1.5e2x", 150.0f},  {"2e", 2.0f},       {"2e+", 2.0f},  {"7,5", 7.0f},
        {"abc", 0.0f},      {"", 0.0f},          {".", 0.0f},        {"-", 0.0f},    {"e5", 0.0f},
        {"1e-50", 0.0f},    {"3.4e38", 3.4e38f}, {"-3.4e38", -3.4e38f}, {"x0x1", 0.0f}, {"in", 0.0f},
    };
    for (const auto& c : cases) {
        const std::optional<float> read = FiniteFloatFromText(c.text);
        ASSERT_TRUE(read.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*read, c.value) << '"' << c.text << '"';
    }
}

TEST(FloatBoxes, WhatIsNoFiniteDecimalNumberInFloatRangeGivesNothing)
{
    // 3.4e38 is still below the largest float while 3.5e38 is above it. Infinities, NaNs and
    // hexadecimal forms are refused in any letter case and with any sign.
    for (const char* text : {"inf", " -Infinity", "INF", "nan", "-nan(0x1)", "NAN", "+nanny", "1e39", "-1e999",
                             "3.5e38", "0x1p3", " +0X1A", "-0x5", "0x", "\t0x.8"}) {
        EXPECT_EQ(FiniteFloatFromText(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(FloatBoxes, ShownInfinityAndNanAreNotTakenBack)
{
    EXPECT_EQ(FiniteFloatFromText(FloatText(-std::numeric_limits<float>::infinity())), std::nullopt);
    EXPECT_EQ(FiniteFloatFromText(FloatText(std::numeric_limits<float>::quiet_NaN())), std::nullopt);
}

TEST(FloatBoxes, ShownWithOneDecimal)
{
    // Each value is rounded from the stored float. 1.25f is exactly halfway and shows 1.2, while
    // 1.35f is stored slightly above 1.35 and shows 1.4. The sign of -0.0 is kept.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0123f, "0.0"}, {0.0f, "0.0"},    {-0.0f, "-0.0"},  {1.25f, "1.2"},   {1.35f, "1.4"},
        {-2.5f, "-2.5"},  {1234.56f, "1234.6"}, {0.96f, "1.0"}, {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

namespace {

// Switches the process to a locale whose decimal point is a comma: an
// installed one, or a German one compiled into `folder`.
bool UseCommaLocale(const std::string& folder)
{
    // A locale counts only if it really uses a comma as its decimal point.
    auto commaLocale = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",")
                return true;
        }
        return false;
    };
    if (commaLocale())
        return true;
    // Falls back to compiling a German locale into the temporary folder and pointing LOCPATH at it
    // while retrying. Errors are discarded, and any nonzero exit means no such locale can be had.
    const std::string compile = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 2>/dev/null";
    if (std::system(compile.c_str()) != 0)
        return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    const bool found = commaLocale();
    ::unsetenv("LOCPATH");
    return found;
}

}  // namespace

TEST(FloatBoxes, ReadingDoesNotFollowTheProcessLocale)
{
    TempFolder folder;
    if (!UseCommaLocale(folder.Path().string()))
        GTEST_SKIP() << "no locale with a decimal comma can be had";
    const std::optional<float> read = FiniteFloatFromText("2.5");
    const std::string shown = FloatText(2.5f);
    // Both results are taken under the comma locale, then the process returns to the C locale
    // before the checks, so later tests run unaffected.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(read, std::optional<float>(2.5f));
    EXPECT_EQ(shown, "2.5");
}

