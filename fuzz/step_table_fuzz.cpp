// Any text read as a CSV profile or as pasted rows either gives steps whose
// values are all in range, and which a CSV of them gives back exactly, or is
// refused with no steps and a message that says where.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "StepTable.h"

namespace {

bool InRange(const ProfileStep& step)
{
    const std::int32_t percents[] = {step.percentA, step.percentB, step.percentC, step.percentD};
    for (std::int32_t percent : percents)
        if (percent < 0 || percent > 100)
            return false;
    return step.duration >= 0 && step.pause <= 1;
}

void Check(const StepTableRead& read)
{
    if (!read.problem.empty()) {
        FUZZ_CHECK(read.steps.empty());
        FUZZ_CHECK(read.problem.rfind("Line ", 0) == 0 || read.problem.rfind("The", 0) == 0);
        return;
    }
    const StepTableRead again = ReadCsvText(StepsAsCsv(read.steps));
    FUZZ_CHECK(again.problem.empty());
    FUZZ_CHECK(again.steps.size() == read.steps.size());
    for (std::size_t i = 0; i < read.steps.size(); ++i) {
        const ProfileStep& step = read.steps[i];
        FUZZ_CHECK(InRange(step));
        FUZZ_CHECK(StepsAsTabText({&step, 1}) == StepsAsTabText({&again.steps[i], 1}));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(ReadCsvText(text));
    Check(ReadTabText(text));
    return 0;
}
