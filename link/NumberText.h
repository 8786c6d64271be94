#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers typed into edit boxes or read from text files, shared by the main
// window and the calibration console. Every text gives a number; text that
// is not a number reads as 0. None of these depends on the process locale:
// the decimal point is always '.'.

// A signed decimal integer as the C library reads one: leading white space
// (space, tab, CR, LF, VT, FF) skipped, an optional '+' or '-', then digits up
// to the first non-digit. Values beyond the signed 32-bit range give that
// range's nearest end.
std::int32_t IntegerFromText(std::string_view text);

// The same, but only spaces and tabs are skipped before the number (the rule
// for the main window's boxes and for the lines of a pot values file).
std::int32_t IntegerAfterBlanks(std::string_view text);

// Reads a signed decimal integer one character at a time, as the two
// functions above read a whole text; for text that arrives in pieces.
class DecimalReader {
public:
    enum class Leading { WhiteSpace, Blanks };  // what is skipped before the number
    explicit DecimalReader(Leading leading);

    void Feed(char c);
    // Nothing fed from now on changes the value.
    bool Done() const { return m_stage == Stage::Done; }
    std::int32_t Value() const;

private:
    static constexpr std::int64_t BEYOND = std::int64_t{2147483647} + 1;
    enum class Stage { Leading, Digits, Done };
    Leading m_leading;
    Stage m_stage = Stage::Leading;
    bool m_negative = false;
    std::int64_t m_magnitude = 0;
};

// A byte typed into a box: the integer of IntegerFromText when it lies within
// 0..255, nothing otherwise. "300" and "-1" are refused rather than cut to
// their low 8 bits, so the operator never sends a value other than the one typed.
std::optional<std::uint8_t> ByteInRange(std::string_view text);

// A decimal floating-point number as the C library's strtod reads one:
// leading white space skipped, optional sign, digits with an optional '.',
// optional exponent, stopping at the first character that does not fit; no
// number gives 0.0. The double is narrowed to float. Text that strtod would
// read as something other than a finite decimal number in float's range
// ("inf", "nan", "1e39", hexadecimal) gives nothing, so that it can be
// refused rather than sent as a value the operator never typed.
std::optional<float> FiniteFloatFromText(std::string_view text);

// A float shown with "%3.1f": one decimal, rounded as printf rounds.
std::string FloatText(float value);
