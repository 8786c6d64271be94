/*
 * Parses integers and floats from typed or file text without regard to the process locale, and
 * formats floats with one decimal. The two integer readers share one sign-and-digits scanner and
 * differ only in which leading characters they skip; the float reader hands the text to strtod_l
 * under a C locale created once.
 */
#include "NumberText.h"

#include <algorithm>
#include <charconv>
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
    // beyond is 2^31: the most negative int32 has that magnitude, and the largest positive is one
    // less.
    constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        // Once past beyond the magnitude stops growing, so it reaches at most beyond × 10 + 9,
        // well inside int64; "99999999999" gives 2147483647.
        if (magnitude <= beyond)
            magnitude = magnitude * 10 + (text[at] - '0');
    }
    // A negative value clamps to -2^31, which fits int32; "-5" gives -5.
    if (negative)
        return static_cast<std::int32_t>(-std::min(magnitude, beyond));
    return static_cast<std::int32_t>(std::min(magnitude, beyond - 1));
}

locale_t CLocale()
{
    // Created on first use and kept for the life of the process; a function-local static makes
    // that initialisation thread-safe.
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

std::uint8_t ByteFromText(std::string_view text)
{
    return static_cast<std::uint8_t>(IntegerFromText(text) & 0xFF);
}

float FloatFromText(std::string_view text)
{
    const std::size_t start = SkipWhile(text, 0, IsCSpace);
    const std::size_t afterSign = start < text.size() && (text[start] == '+' || text[start] == '-') ? start + 1 : start;
    const std::string_view magnitude = text.substr(afterSign);
    // Hexadecimal is caught before strtod_l would parse it, and the sign is kept, so "-0x1A" gives
    // -0.0.
    if (magnitude.size() >= 2 && magnitude[0] == '0' && (magnitude[1] == 'x' || magnitude[1] == 'X'))
        return afterSign > start && text[start] == '-' ? -0.0f : 0.0f;
    // The text from its sign on is copied into a std::string because strtod_l needs a terminated
    // string, which a string_view does not guarantee.
    const std::string number(text.substr(start));
    static_assert(std::numeric_limits<float>::is_iec559, "narrowing rounds as IEEE-754 does");
    return static_cast<float>(::strtod_l(number.c_str(), nullptr, CLocale()));
}

std::string FloatText(float value)
{
    char text[64];
    // The largest float has 39 integer digits, so with sign, point and one decimal it needs 42
    // bytes, well inside the 64-byte buffer.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}
