// Any bytes open as a profile: one step per started 24-byte record, and saving
// the steps again gives the same bytes apart from padding and the zeros that
// complete a trailing fragment.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::vector<ProfileStep> steps = StepsFromBytes(bytes);
    FUZZ_CHECK(steps.size() == (size + PROFILE_STEP_SIZE - 1) / PROFILE_STEP_SIZE);

    const std::vector<std::uint8_t> saved = BytesOfSteps(steps);
    FUZZ_CHECK(saved.size() == steps.size() * PROFILE_STEP_SIZE);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const bool padding = i % PROFILE_STEP_SIZE > 20;
        const std::uint8_t expected = padding || i >= size ? 0 : data[i];
        FUZZ_CHECK(saved[i] == expected);
    }
    for (const ProfileStep& step : steps) {
        const auto texts = StepRowTexts(step);
        FUZZ_CHECK(texts[5] == (PausesAfter(step) ? "X" : " "));
        for (std::size_t column = 1; column <= 4; ++column)
            FUZZ_CHECK(texts[column].size() >= 3);
    }
    return 0;
}
