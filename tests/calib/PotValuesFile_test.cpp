/*
 * Tests the pot-values text format without the console. PotValuesText writes one decimal wiper
 * value per CR LF line, PotValuesFromBytes parses bytes back into a PotValues, and
 * WritePotValuesFile and ReadPotValuesFile add the file handling and its limits. Parsing is
 * lenient: each of the first 25 lines gives one wiper, missing lines give 0 and extra lines are
 * ignored. A line's number is clamped to the 32-bit int range and its low byte kept. Reading stops
 * at the 25th line end, and a file that runs past POT_FILE_BYTE_LIMIT before that end is refused
 * as TooLarge with default wipers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessFigures.h"
#include "PotValuesFile.h"
#include "TempFolder.h"

namespace {

PotValues AllPots(std::uint8_t value)
{
    PotValues values;
    std::fill(std::begin(values.wiper), std::end(values.wiper), value);
    return values;
}

PotValues FromText(const std::string& text)
{
    return PotValuesFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::vector<int> Wipers(const PotValues& values) { return {std::begin(values.wiper), std::end(values.wiper)}; }

// A file whose first line is line1 and whose other 24 lines hold 1.
std::string FirstLine(const std::string& line1)
{
    // The first line carries the value under test. The 24 lines of 1 let each case check that the
    // second wiper still reads 1, so a bad first line never spills into the next pot.
    std::string text = line1 + "\r\n";
    for (int pot = 2; pot <= POT_COUNT; ++pot)
        text += "1\r\n";
    return text;
}

}  // namespace

TEST(PotValuesText, EachValueOnItsOwnCrLfLine)
{
    PotValues values = AllPots(128);
    values.wiper[0] = 0;
    values.wiper[1] = 5;
    values.wiper[2] = 17;
    values.wiper[3] = 255;
    std::string expected = "0\r\n5\r\n17\r\n255\r\n";
    for (int i = 0; i < 21; ++i)
        expected += "128\r\n";
    // The first four lines take 15 bytes and the other 21 lines take 5 bytes each, giving 120.
    EXPECT_EQ(PotValuesText(values), expected);
    EXPECT_EQ(PotValuesText(values).size(), 120u);
}

TEST(PotValuesText, LengthRangesFrom75To125Bytes)
{
    // A one-digit value with CR LF takes 3 bytes, so 25 zeros give 75; a three-digit value takes
    // 5, so 25 values of 128 give 125.
    EXPECT_EQ(PotValuesText(AllPots(0)).size(), 75u);
    EXPECT_EQ(PotValuesText(AllPots(128)).size(), 125u);
    std::string all128;
    for (int i = 0; i < 25; ++i)
        all128 += "\x31\x32\x38\x0D\x0A";
    // The same text, given as explicit bytes, fixes the exact digits and line ends.
    EXPECT_EQ(PotValuesText(AllPots(128)), all128);
}

TEST(PotValuesFromBytes, WrittenTextReadsBackAsTheSameValues)
{
    PotValues values;
    for (int pot = 0; pot < POT_COUNT; ++pot)
        values.wiper[pot] = static_cast<std::uint8_t>(pot * 37 + 3);
    EXPECT_EQ(Wipers(FromText(PotValuesText(values))), Wipers(values));
}

TEST(PotValuesFromBytes, LineReading)
{
    // Values are clamped to the 32-bit int range and then the low byte is kept: 2147483648 clamps
    // to 2147483647 and gives 255, 256 and -256 give 0, and -255 gives 1. Only spaces and tabs are
    // skipped before the sign, so a vertical tab or a byte-order mark first makes the line read 0.
    // A second sign, a lone sign or no digits also read 0, and digits stop at the first non-digit,
    // so "12 34" reads 12.
    const struct {
        std::string line;
        int value;
    } cases[] = {
        {"300", 44},
        {"-1", 255},
        {" 42abc", 42},
        {"abc", 0},
        {"+7", 7},
        {"\t \t9", 9},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+-3", 0},
        {"12 34", 12},
        {"007", 7},
        {"256", 0},
        {"-256", 0},
        {"-255", 1},
        {"2147483647", 255},
        {"2147483648", 255},
        {"99999999999", 255},
        {"-2147483648", 0},
        {"-99999999999", 0},
        {"\v5", 0},
        {"\xEF\xBB\xBF" "200", 0},
    };
    for (const auto& c : cases) {
        // Each line is placed first in a full 25-line file, so the second wiper shows whether the
        // case used up exactly one line.
        const PotValues values = FromText(FirstLine(c.line));
        EXPECT_EQ(values.wiper[0], c.value) << '"' << c.line << '"';
        EXPECT_EQ(values.wiper[1], 1) << '"' << c.line << '"';
    }
}

TEST(PotValuesFromBytes, LineEndsAndLineCounts)
{
    // oneToTwentyFive holds 1 to 25 as ints; crlf and lf hold the same values as text, each with
    // its own line ending.
    std::vector<int> oneToTwentyFive;
    std::string crlf, lf;
    for (int pot = 1; pot <= POT_COUNT; ++pot) {
        oneToTwentyFive.push_back(pot);
        crlf += std::to_string(pot) + "\r\n";
        lf += std::to_string(pot) + "\n";
    }
    std::vector<int> lastMissing = oneToTwentyFive;
    // The 24-line case drops the 25th line, so its last wiper must be 0.
    lastMissing.back() = 0;

    // A last line without a line end still counts, and lines after the 25th are ignored. An empty
    // line uses up a pot, so two empty lines put 7 in the third wiper.
    const struct {
        std::string text;
        std::vector<int> wipers;
        const char* what;
    } cases[] = {
        {crlf, oneToTwentyFive, "CR LF"},
        {lf, oneToTwentyFive, "LF only"},
        {crlf.substr(0, crlf.size() - 2), oneToTwentyFive, "no line end after the last line"},
        {crlf + "99\r\n98\r\n", oneToTwentyFive, "lines after the 25th ignored"},
        {crlf.substr(0, crlf.rfind("25\r\n")), lastMissing, "24 lines"},
        {"", std::vector<int>(POT_COUNT, 0), "empty file"},
        {"\r\n\r\n7", [] { std::vector<int> v(POT_COUNT, 0); v[2] = 7; return v; }(), "empty lines"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wipers(FromText(c.text)), c.wipers) << c.what;
}

TEST(PotValuesFile, SavedFileOpensAsTheSameValues)
{
    TempFolder folder;
    const std::string path = folder.File("pots.txt");
    PotValues values = AllPots(128);
    values.wiper[24] = 9;
    // The saved bytes must equal PotValuesText exactly, and reading them back restores every
    // wiper, including the 9 in the last.
    ASSERT_EQ(WritePotValuesFile(path, values), FileStatus::Ok);
    const auto bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), PotValuesText(values));
    const PotValuesLoad load = ReadPotValuesFile(path);
    ASSERT_EQ(load.status, FileStatus::Ok);
    EXPECT_EQ(Wipers(load.values), Wipers(values));
}

TEST(PotValuesFile, FailuresLeaveFilesAsTheyWere)
{
    TempFolder folder;
    // A file that does not exist reports CannotOpen.
    EXPECT_EQ(ReadPotValuesFile(folder.File("absent.txt")).status, FileStatus::CannotOpen);
    const std::string path = folder.File("old.txt");
    const std::vector<std::uint8_t> old = {'1', '\r', '\n'};
    WriteBytes(path, old);
    // A folder with the target's name makes the write fail to open, and so does a path under a
    // folder that does not exist. After both failures the old file is unchanged and the folder
    // holds only the two entries made here, so no leftover file remains.
    std::filesystem::create_directory(folder.Path() / "dir.txt");
    EXPECT_EQ(WritePotValuesFile(folder.File("dir.txt"), AllPots(1)), FileStatus::CannotOpen);
    EXPECT_EQ(WritePotValuesFile(folder.File("gone/pots.txt"), AllPots(1)), FileStatus::CannotOpen);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"dir.txt", "old.txt"}));
}

TEST(PotValuesFile, OnlyTheFirst25LinesAreRead)
{
    TempFolder folder;
    const std::string path = folder.File("huge.txt");
    std::string text;
    for (int pot = 1; pot <= POT_COUNT; ++pot)
        text += std::to_string(pot) + "\n";
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    // The 25 short lines are followed by zero bytes up to 1 GiB. Reading less than 64 KiB shows
    // the reader stops at the 25th line rather than reading to the end.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const PotValuesLoad load = ReadPotValuesFile(path);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    ASSERT_EQ(load.status, FileStatus::Ok);
    EXPECT_EQ(load.values.wiper[0], 1);
    EXPECT_EQ(load.values.wiper[24], 25);
    EXPECT_LT(read, 65536u);
}

TEST(PotValuesFile, AHugeFileWithNoLineBreakIsRefusedAfterTheLimit)
{
    TempFolder folder;
    const std::string path = folder.File("huge.txt");
    WriteBytes(path, {'7'});
    // A 4 GiB file with no line break is refused after about the limit's worth of bytes, with
    // default wipers, and the byte count shows the whole file was not read.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);

    const std::uint64_t readBefore = BytesReadSoFar();
    const PotValuesLoad load = ReadPotValuesFile(path);
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    EXPECT_EQ(load.status, FileStatus::TooLarge);
    EXPECT_EQ(Wipers(load.values), Wipers(PotValues{}));
    EXPECT_LT(read, POT_FILE_BYTE_LIMIT + 65536);  // beside this process's own reads of /proc
}

TEST(PotValuesFile, TwentyFiveLinesAreReadWhenTheyEndWithinTheLimit)
{
    // Each line takes exactly its share of the limit; a byte more in line 1
    // pushes the 25th line's end past it.
    std::string lines;
    for (int pot = 1; pot <= POT_COUNT; ++pot) {
        const std::string number = std::to_string(pot);
        // The spaces after each number are trailing junk the parser passes over, so each padded
        // line still reads as its pot number.
        lines += number + std::string(POT_LINE_BYTE_LIMIT - number.size() - 1, ' ') + "\n";
    }
    ASSERT_EQ(lines.size(), POT_FILE_BYTE_LIMIT);
    // Text after the 25th line end is ignored even when it lies past the limit, while one extra
    // leading byte moves that end one byte past the limit and is refused. A single line of limit −
    // 1 spaces and a 9 is read, but one more space is refused even though there are no other
    // lines.
    const struct {
        std::string text;
        FileStatus status;
    } cases[] = {
        {lines + "junk", FileStatus::Ok},
        {lines, FileStatus::Ok},
        {"0" + lines, FileStatus::TooLarge},
        {"0" + lines + "more", FileStatus::TooLarge},
        {std::string(POT_FILE_BYTE_LIMIT - 1, ' ') + "9", FileStatus::Ok},
        {std::string(POT_FILE_BYTE_LIMIT, ' ') + "9", FileStatus::TooLarge},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::string path = folder.File("pots.txt");
        WriteBytes(path, std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        const PotValuesLoad load = ReadPotValuesFile(path);
        EXPECT_EQ(load.status, c.status);
        // Only the two accepted cases that hold all 25 padded lines are checked for values; the
        // single-line cases start with a space and have no 25th line.
        if (c.status == FileStatus::Ok && c.text.size() >= POT_FILE_BYTE_LIMIT && c.text[0] != ' ') {
            EXPECT_EQ(load.values.wiper[0], 1);
            EXPECT_EQ(load.values.wiper[24], 25);
        }
    }
}

TEST(PotValuesFromBytes, ALongLineIsReadToItsEnd)
{
    // Leading zeros and blanks of any length, and digits past the 32-bit range.
    EXPECT_EQ(Wipers(FromText(std::string(100000, ' ') + "00000" + std::string(100000, '0') + "42\n7\n"))[0], 42);
    // A run of 100000 nines clamps to 255, and the line still ends at its line feed, so the next
    // line gives the second wiper 7.
    EXPECT_EQ(Wipers(FromText(std::string(100000, '9') + "\n7\n"))[1], 7);
    EXPECT_EQ(Wipers(FromText(std::string(100000, '9') + "\n7\n"))[0], 255);
}
