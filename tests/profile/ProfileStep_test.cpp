/*
 * Tests the 24-byte record of a profile step: five little-endian int32 fields, a pause byte at
 * offset 20 and three padding bytes. The tests check that encoding a step and decoding it again
 * keep every byte. Padding is always written as zero, and a record shorter than 24 bytes is read
 * as if zero-filled. A last table checks the six texts a step shows in its row.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ProfileStep.h"

namespace {

// A record as it lies in a file: five little-endian 32-bit integers, the
// pause byte and three padding bytes.
std::array<std::uint8_t, 24> Record(std::int32_t duration, std::int32_t a, std::int32_t b, std::int32_t c,
                                    std::int32_t d, std::uint8_t pause, std::uint8_t pad = 0)
{
    std::array<std::uint8_t, 24> record{};
    const std::int32_t fields[] = {duration, a, b, c, d};
    for (int f = 0; f < 5; ++f) {
        // Casting to uint32_t keeps the shifts well defined for negative fields, so -1 becomes the
        // bytes FF FF FF FF.
        const auto value = static_cast<std::uint32_t>(fields[f]);
        for (int byte = 0; byte < 4; ++byte)
            record[4 * f + byte] = static_cast<std::uint8_t>(value >> (8 * byte));
    }
    record[20] = pause;
    record[21] = record[22] = record[23] = pad;
    return record;
}

}  // namespace

TEST(ProfileStep, RecordLayoutIsLittleEndianWithPauseAtOffset20)
{
    ProfileStep step;
    step.duration = 0x01020304;
    step.percentA = -1;
    step.percentB = 100;
    step.percentC = 0x7FFFFFFF;
    // The minimum int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    step.percentD = -2147483647 - 1;
    step.pause = 1;
    EXPECT_EQ(RecordOfStep(step), Record(0x01020304, -1, 100, 0x7FFFFFFF, -2147483647 - 1, 1));
}

TEST(ProfileStep, ARecordReadAndWrittenAgainKeepsItsBytes)
{
    // Both records have zero padding, which is the only padding that can survive a round trip,
    // since padding is written as zero.
    for (const auto& record : {Record(30, 40, 100, 0, 5, 1), Record(-1, 0x7FFFFFFF, -2147483647 - 1, 256, 65536, 0xFF)})
        EXPECT_EQ(RecordOfStep(StepFromRecord(record)), record);
}

TEST(ProfileStep, PaddingIsWrittenAsZero)
{
    ProfileStep step;
    step.pause = 2;
    // The 0xAB filled into the padding is not written; the record's last three bytes are zero.
    std::memset(step.padding, 0xAB, sizeof step.padding);
    EXPECT_EQ(RecordOfStep(step), Record(0, 0, 0, 0, 0, 2, 0));
}

TEST(ProfileStep, ReadingARecordGivesItsFields)
{
    const ProfileStep step = StepFromRecord(Record(5, 7, -1, 1000, 100, 2, 0xEE));
    EXPECT_EQ(step.duration, 5);
    EXPECT_EQ(step.percentA, 7);
    EXPECT_EQ(step.percentB, -1);
    EXPECT_EQ(step.percentC, 1000);
    EXPECT_EQ(step.percentD, 100);
    EXPECT_EQ(step.pause, 2);
}

TEST(ProfileStep, ShortRecordIsZeroFilled)
{
    // Five bytes give duration 0x10 = 16 and the first byte of A, 0x2A = 42; every later field and
    // the pause are zero.
    const std::uint8_t fragment[] = {0x10, 0x00, 0x00, 0x00, 0x2A};
    const ProfileStep step = StepFromRecord(fragment);
    EXPECT_EQ(step.duration, 16);
    EXPECT_EQ(step.percentA, 42);
    EXPECT_EQ(step.percentB, 0);
    EXPECT_EQ(step.pause, 0);
}

TEST(ProfileStep, RowTexts)
{
    // Durations are shown without padding, while intensities are right-aligned to width 3 and
    // wider values such as 1234 take the room they need. Any non-zero pause, including 2 or 0x80,
    // shows "X".
    const struct {
        std::array<std::uint8_t, 24> record;
        std::array<std::string, 6> texts;
    } cases[] = {
        {Record(0, 0, 0, 0, 0, 1), {"0", "  0", "  0", "  0", "  0", "X"}},
        {Record(30, 40, 100, 0, 5, 0), {"30", " 40", "100", "  0", "  5", " "}},
        {Record(5, 7, 1234, -5, -1, 2), {"5", "  7", "1234", " -5", " -1", "X"}},
        {Record(-12, 1000, -100, 99, 10, 0, 0xFF), {"-12", "1000", "-100", " 99", " 10", " "}},
        {Record(2147483647, 0, 0, 0, -2147483647 - 1, 0x80),
         {"2147483647", "  0", "  0", "  0", "-2147483648", "X"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepRowTexts(StepFromRecord(c.record)), c.texts) << c.texts[0];
}
