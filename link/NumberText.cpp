#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Skip>
std::size_t SkipWhile(std::string_view text, std::size_t at, Skip skip)
{
    while (at < text.size() && skip(text[at]))
        ++at;
    return at;
}

// Sign and digits from text[at]; the magnitude stops growing once it is past
// the 32-bit range, so it saturates instead of overflowing.
std::int32_t SignedDecimalAt(std::string_view text, std::size_t at)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        if (magnitude <= beyond)
            magnitude = magnitude * 10 + (text[at] - '0');
    }
    if (negative)
        return static_cast<std::int32_t>(-std::min(magnitude, beyond));
    return static_cast<std::int32_t>(std::min(magnitude, beyond - 1));
}

locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

std::int32_t IntegerFromText(std::string_view text)
{
    return SignedDecimalAt(text, SkipWhile(text, 0, IsCSpace));
}

std::int32_t IntegerAfterBlanks(std::string_view text)
{
    return SignedDecimalAt(text, SkipWhile(text, 0, IsBlank));
}

std::optional<std::uint8_t> ByteInRange(std::string_view text)
{
    const std::int32_t value = IntegerFromText(text);
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

float FloatFromText(std::string_view text)
{
    const std::size_t start = SkipWhile(text, 0, IsCSpace);
    const std::size_t afterSign = start < text.size() && (text[start] == '+' || text[start] == '-') ? start + 1 : start;
    // strtod would also take hexadecimal, "inf" and "nan"; none of them is a
    // decimal number, so the text must go on with a digit or a decimal point.
    const std::string_view magnitude = text.substr(afterSign);
    const bool hexadecimal = magnitude.size() >= 2 && magnitude[0] == '0' && (magnitude[1] == 'x' || magnitude[1] == 'X');
    const bool decimal = !magnitude.empty() && (IsDigit(magnitude[0]) || magnitude[0] == '.');
    if (hexadecimal)
        return text[start] == '-' ? -0.0f : 0.0f;  // strtod's reading of the "-0" before the 'x'
    if (!decimal)
        return 0.0f;
    const std::string number(text.substr(start));
    static_assert(std::numeric_limits<float>::is_iec559, "narrowing rounds as IEEE-754 does");
    const float value = static_cast<float>(::strtod_l(number.c_str(), nullptr, CLocale()));
    return std::isfinite(value) ? value : 0.0f;
}

std::string FloatText(float value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}
