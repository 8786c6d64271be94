#include "ProfileShape.h"

#include <filesystem>
#include <system_error>

#include "ProfileFile.h"
#include "ProfileStep.h"
#include "StepTable.h"

bool LooksLikeProfile(const std::string& path)
{
    // A CSV profile says what it is in its header, which reading checks.
    if (IsCsvProfile(path))
        return true;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return true;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error || size > PROFILE_SIZE_LIMIT || size % PROFILE_STEP_SIZE == 0;
}
