/*
 * Parses edit box text one character at a time, with no library conversion.
 */
#include "EditNumber.h"

#include <limits>

std::int32_t ReadSignedDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    // Capping the magnitude at max + 1 keeps the 64-bit sum from overflowing on long runs of
    // digits, lets "-2147483648" reach the 32-bit minimum exactly, and "+2147483648" is cut back
    // to the maximum at the end.
    constexpr std::int64_t LIMIT = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), LIMIT);

    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}
