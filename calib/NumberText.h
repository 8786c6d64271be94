#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers typed into edit boxes or read from text files. Every text gives a
// number; text that is not a number reads as 0. None of these depends on the
// process locale: the decimal point is always '.'.

// A signed decimal integer as the C library reads one: leading white space
// (space, tab, CR, LF, VT, FF) skipped, an optional '+' or '-', then digits up
// to the first non-digit. Values beyond the signed 32-bit range give that
// range's nearest end.
std::int32_t IntegerFromText(std::string_view text);

// The same, but only spaces and tabs are skipped before the number (the rule
// for the lines of a pot values file).
std::int32_t IntegerAfterBlanks(std::string_view text);

// The low 8 bits of IntegerFromText: "300" gives 44, "-1" gives 255.
std::uint8_t ByteFromText(std::string_view text);

// A decimal floating-point number as the C library's strtod reads one:
// leading white space skipped, optional sign, digits with an optional '.',
// optional exponent, stopping at the first character that does not fit; no
// number gives 0.0. The double is narrowed to float (too large: infinity).
// Like strtod it also takes "inf", "infinity" and "nan", so that a value the
// console shows as "inf" or "nan" is sent back unchanged; unlike strtod it
// reads no hexadecimal: "0x1A" stops after its "0" and gives 0.0.
float FloatFromText(std::string_view text);

// A float shown with "%3.1f": one decimal, rounded as printf rounds.
std::string FloatText(float value);
