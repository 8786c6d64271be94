/*
 * Reads integers and floats from text and writes floats, without depending on the process locale.
 * DecimalReader is a small state machine: it skips leading characters, takes an optional sign,
 * then accumulates saturating digits. IntegerFromText, IntegerAfterBlanks and ByteInRange feed it
 * a whole text until it is done. FiniteFloatFromText screens out forms strtod accepts that are not
 * decimal numbers. It then parses with a fixed "C" locale.
 */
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

locale_t CLocale()
{
    // Created on first use and kept for the process; strtod_l with it always reads '.' as the
    // decimal point.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

DecimalReader::DecimalReader(Leading leading) : m_leading(leading) {}

void DecimalReader::Feed(char c)
{
    switch (m_stage) {
    case Stage::Leading:
        // Only the chosen leading set is skipped; the first other character ends the leading
        // stage.
        if (m_leading == Leading::WhiteSpace ? IsCSpace(c) : IsBlank(c))
            return;
        m_stage = Stage::Digits;
        if (c == '+' || c == '-') {
            m_negative = c == '-';
            return;
        }
        // The same character is fed again as a digit, so text like "x5" ends reading at once with
        // value 0.
        return Feed(c);
    case Stage::Digits:
        if (!IsDigit(c)) {
            m_stage = Stage::Done;
            return;
        }
        // The magnitude stops growing once it is past the 32-bit range, so
        // it saturates instead of overflowing.
        if (m_magnitude <= BEYOND)
            m_magnitude = m_magnitude * 10 + (c - '0');
        return;
    case Stage::Done:
        return;
    }
}

std::int32_t DecimalReader::Value() const
{
    // The magnitude may exceed 2^31 (at most ten times it plus 9, well within 64 bits). Negatives
    // clamp to -2147483648 and positives to 2147483647, so "-3000000000" gives -2147483648.
    if (m_negative)
        return static_cast<std::int32_t>(-std::min(m_magnitude, BEYOND));
    return static_cast<std::int32_t>(std::min(m_magnitude, BEYOND - 1));
}

namespace {

std::int32_t ReadWhole(std::string_view text, DecimalReader::Leading leading)
{
    DecimalReader reader(leading);
    // Feeding stops at the first character after the number; the rest of the text is never looked
    // at.
    for (std::size_t i = 0; i < text.size() && !reader.Done(); ++i)
        reader.Feed(text[i]);
    return reader.Value();
}

}  // namespace

std::int32_t IntegerFromText(std::string_view text)
{
    return ReadWhole(text, DecimalReader::Leading::WhiteSpace);
}

std::int32_t IntegerAfterBlanks(std::string_view text)
{
    return ReadWhole(text, DecimalReader::Leading::Blanks);
}

std::optional<std::uint8_t> ByteInRange(std::string_view text)
{
    const std::int32_t value = IntegerFromText(text);
    // The check is made on the full 32-bit value, so "256" and "-1" give nothing instead of a
    // wrapped byte.
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// prefix is lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != prefix[i])
            return false;
    return true;
}

}  // namespace

std::optional<float> FiniteFloatFromText(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsCSpace(text[start]))
        ++start;
    // The screening below looks past a sign, so "-inf" and "+0x1" are caught as well.
    const std::size_t afterSign = start < text.size() && (text[start] == '+' || text[start] == '-') ? start + 1 : start;
    // strtod would also take hexadecimal, "inf" and "nan"; none of them is a
    // decimal number.
    const std::string_view magnitude = text.substr(afterSign);
    if (StartsWithNoCase(magnitude, "0x") || StartsWithNoCase(magnitude, "inf") || StartsWithNoCase(magnitude, "nan"))
        return std::nullopt;
    // A sign or other character with no digit or '.' after it means no number, which reads as 0.0.
    const bool decimal = !magnitude.empty() && (IsDigit(magnitude[0]) || magnitude[0] == '.');
    if (!decimal)
        return 0.0f;
    // The copy starts at the sign and gives strtod_l the null-terminated string it needs; a
    // string_view need not end in one.
    const std::string number(text.substr(start));
    static_assert(std::numeric_limits<float>::is_iec559, "narrowing rounds as IEEE-754 does");
    // A double beyond float's range becomes infinity when narrowed, so "1e39" is refused by the
    // check below.
    const float value = static_cast<float>(::strtod_l(number.c_str(), nullptr, CLocale()));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string FloatText(float value)
{
    char text[64];
    // The largest float in fixed notation is 39 digits plus sign and ".0", well within the
    // 64-character buffer.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 1);
    return std::string(text, result.ptr);
}
