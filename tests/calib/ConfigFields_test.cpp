#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "ConfigFields.h"
#include "NumberText.h"
#include "TempFolder.h"

TEST(IntegerBoxes, SignedDecimalLowByte)
{
    const struct {
        const char* text;
        int byte;
    } cases[] = {
        {"0", 0},     {"255", 255},  {"256", 0},     {"300", 44},       {"-1", 255},
        {"+12", 12},  {" \t\n12", 12}, {"12abc", 12}, {"abc", 0},       {"", 0},
        {"- 5", 0},   {"1.9", 1},    {"99999999999", 255}, {"-99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteFromText(c.text), c.byte) << '"' << c.text << '"';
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
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1e-3", 0.001f},   {"0.0123", 0.0123f}, {"  -2.5", -2.5f},  {"+3", 3.0f},   {".5", 0.5f},
        {"5.", 5.0f},       {"1.5e2x", 150.0f},  {"2e", 2.0f},       {"2e+", 2.0f},  {"7,5", 7.0f},
        {"abc", 0.0f},      {"", 0.0f},          {".", 0.0f},        {"-", 0.0f},    {"e5", 0.0f},
        {"0x1p3", 0.0f},    {" +0X1A", 0.0f},    {"1e-50", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(FloatBoxes, InfinityAndNanAsStrtodReadsThem)
{
    EXPECT_EQ(FloatFromText("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(FloatFromText(" -Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(FloatFromText("nan")));
    EXPECT_TRUE(std::signbit(FloatFromText("-0x5")));
    EXPECT_EQ(FloatFromText("-0x5"), 0.0f);
    EXPECT_EQ(FloatFromText("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(FloatFromText("-1e999"), -std::numeric_limits<float>::infinity());
}

TEST(FloatBoxes, ShownInfinityAndNanAreSentBackUnchanged)
{
    EXPECT_EQ(FloatText(FloatFromText(FloatText(-std::numeric_limits<float>::infinity()))), "-inf");
    EXPECT_EQ(FloatText(FloatFromText(FloatText(std::numeric_limits<float>::quiet_NaN()))), "nan");
}

TEST(FloatBoxes, ShownWithOneDecimal)
{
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
    auto commaLocale = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",")
                return true;
        }
        return false;
    };
    if (commaLocale())
        return true;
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
    const float read = FloatFromText("2.5");
    const std::string shown = FloatText(2.5f);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(read, 2.5f);
    EXPECT_EQ(shown, "2.5");
}

TEST(SerialBox, FirstSevenCharactersLowBytesZeroFilled)
{
    using Serial = std::array<char, 8>;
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
    EXPECT_EQ(SerialText({'S', 'N', '0', '1', 0, 'X', 'Y', 'Z'}), "SN01");
    EXPECT_EQ(SerialText({'1', '2', '3', '4', '5', '6', '7', '8'}), "12345678");
    EXPECT_EQ(SerialText({}), "");
    EXPECT_EQ(SerialText({'\xE9', '\xAC'}), "\xE9\xAC");
}

TEST(ConfigFields, EntryGoesIntoItsSixFieldsOnly)
{
    RerorConfig config;
    config.opaqueByte = 0x5A;
    config.triggerArmed = 1;
    config.triggerLevel = 101;
    config.powerOnEnabled = 1;
    config.powerOnLevel = 63;
    ApplyConfigEntry({"256", "300", "1e-3", "-2.5", "letters", U"ABCDEFGHIJ"}, config);
    EXPECT_EQ(config.maxPwm, 0);
    EXPECT_EQ(config.maxTemp, 44);
    EXPECT_EQ(float{config.coeffA}, 0.001f);
    EXPECT_EQ(float{config.coeffB}, -2.5f);
    EXPECT_EQ(float{config.coeffC}, 0.0f);
    EXPECT_EQ(SerialText(config.rerorSerial), "ABCDEFG");
    EXPECT_EQ(config.rerorSerial[7], 0);
    EXPECT_EQ(config.opaqueByte, 0x5A);
    EXPECT_EQ(config.triggerArmed, 1);
    EXPECT_EQ(config.triggerLevel, 101);
    EXPECT_EQ(config.powerOnEnabled, 1);
    EXPECT_EQ(config.powerOnLevel, 63);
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
    std::u32string serial(shown.serialLatin1.begin(), shown.serialLatin1.end());
    ApplyConfigEntry({shown.maxPwm, shown.maxTemp, shown.coeffA, shown.coeffB, shown.coeffC, serial}, config);
    EXPECT_EQ(float{config.coeffA}, 0.0f);
    EXPECT_EQ(float{config.coeffB}, 3.1f);
    EXPECT_EQ(SerialText(config.rerorSerial), "SN1");
}
