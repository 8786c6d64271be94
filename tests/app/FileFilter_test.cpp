/*
 * Tests QtFileFilter, which turns bar-separated description and pattern pairs into a Qt filter
 * joined by ";;"; patterns are appended in parentheses where missing, semicolons becoming spaces.
 */
#include <gtest/gtest.h>

#include "FileFilter.h"

TEST(QtFileFilter, ConvertsBarSeparatedPairs)
{
    const struct {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Profile Files (*.profile)|*.profile|All Files (*.*)|*.*||",
         "Profile Files (*.profile);;All Files (*.*)"},
        {"A (*.a)|*.a|B|*.*||", "A (*.a);;B (*.*)"},
        {"Text|*.txt;*.text||", "Text (*.txt *.text)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(c.filter), c.qt) << c.filter;
}
