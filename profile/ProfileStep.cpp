#include "ProfileStep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

ProfileStep StepFromRecord(std::span<const std::uint8_t> record)
{
    std::uint8_t image[PROFILE_STEP_SIZE] = {};
    std::copy_n(record.begin(), std::min(record.size(), PROFILE_STEP_SIZE), image);
    ProfileStep step;
    std::memcpy(&step, image, PROFILE_STEP_SIZE);
    return step;
}

std::array<std::uint8_t, PROFILE_STEP_SIZE> RecordOfStep(const ProfileStep& step)
{
    ProfileStep clean = step;
    std::fill(std::begin(clean.padding), std::end(clean.padding), std::uint8_t{0});
    std::array<std::uint8_t, PROFILE_STEP_SIZE> record{};
    std::memcpy(record.data(), &clean, PROFILE_STEP_SIZE);
    return record;
}

namespace {

std::string Formatted(const char* format, std::int32_t value)
{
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
