/*
 * Checks that ReadSignedDecimal takes leading spaces and one sign directly before the digits, and
 * stops at the first non-digit. Text that does not start a number gives 0, and values past the
 * int32 range clamp to its limits.
 */
#include <gtest/gtest.h>

#include "EditNumber.h"

TEST(ReadSignedDecimal, ReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"40", 40},   {"-5", -5},         {"+7", 7},          {"007", 7},
                 {"  12", 12}, {"12abc", 12},      {"", 0},            {"abc", 0},
                 {"-", 0},     {"- 3", 0},         {"2147483647", 2147483647},
                 {"99999999999", 2147483647},      {"-2147483648", -2147483647 - 1},
                 {"-99999999999", -2147483647 - 1}};
    // The streamed text names the failing input, so one broken case does not hide behind the loop.
    for (const auto& c : cases)
        EXPECT_EQ(ReadSignedDecimal(c.text), c.value) << '"' << c.text << '"';
}
