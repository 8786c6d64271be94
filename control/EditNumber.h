#pragma once

#include <cstdint>
#include <string_view>

// Reads an edit box's text as a signed decimal integer: leading blanks, an
// optional sign, then digits up to the first character that is not one.
// Text that does not start with a number reads as 0; values beyond the
// 32-bit range stop at its ends.
std::int32_t ReadSignedDecimal(std::string_view text);
