/*
 * Decodes and encodes the 24-byte step record and formats a step's row for the list. The five
 * 32-bit fields sit at offsets 0, 4, 8, 12 and 16 as little-endian values, the pause byte at 20
 * and three padding bytes after it. StepFromRecord and RecordOfStep walk the same field order, so
 * a step survives a round trip except that its padding is written as zeros.
 */
#include "ProfileStep.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ByteOrder.h"

namespace {

constexpr std::size_t PAUSE_OFFSET = 20;

}  // namespace

ProfileStep StepFromRecord(std::span<const std::uint8_t> record)
{
    std::uint8_t image[PROFILE_STEP_SIZE] = {};
    // Decoding from a zeroed copy lets a short record work: a 10-byte fragment fills duration,
    // percentA and the two low bytes of percentB, and the rest reads as zero.
    std::copy_n(record.begin(), std::min(record.size(), PROFILE_STEP_SIZE), image);
    ProfileStep step;
    std::int32_t* fields[] = {&step.duration, &step.percentA, &step.percentB, &step.percentC, &step.percentD};
    for (std::size_t f = 0; f < std::size(fields); ++f)
        *fields[f] = static_cast<std::int32_t>(FromLittleEndian(image + 4 * f));
    step.pause = image[PAUSE_OFFSET];
    std::copy_n(image + PAUSE_OFFSET + 1, std::size(step.padding), step.padding);
    return step;
}

std::array<std::uint8_t, PROFILE_STEP_SIZE> RecordOfStep(const ProfileStep& step)
{
    std::array<std::uint8_t, PROFILE_STEP_SIZE> record{};  // padding written as zeros
    const std::int32_t fields[] = {step.duration, step.percentA, step.percentB, step.percentC, step.percentD};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        // The unsigned conversion keeps a negative value's bits, so -1 is stored as 0xFFFFFFFF.
        const auto bytes = LittleEndianBytes(static_cast<std::uint32_t>(fields[f]));
        std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(4 * f));
    }
    record[PAUSE_OFFSET] = step.pause;
    return record;
}

namespace {

std::string Formatted(const char* format, std::int32_t value)
{
    // Sixteen bytes hold any int32 in decimal with its sign and terminator; "%3d" pads to width 3,
    // so 5 becomes "  5".
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

}  // namespace

std::array<std::string, STEP_COLUMN_COUNT> StepRowTexts(const ProfileStep& step)
{
    return {Formatted("%d", step.duration), Formatted("%3d", step.percentA), Formatted("%3d", step.percentB),
            Formatted("%3d", step.percentC), Formatted("%3d", step.percentD),
            std::string(1, PausesAfter(step) ? 'X' : ' ')};
}
