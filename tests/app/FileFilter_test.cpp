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

TEST(WithDefaultExtension, AddsTheExtensionOnlyToANameWithoutOne)
{
    const struct {
        const char* path;
        const char* extension;
        const char* result;
    } cases[] = {
        {"/home/op/run", "profile", "/home/op/run.profile"},
        {"/home/op/run.profile", "profile", "/home/op/run.profile"},
        {"/home/op/run.txt", "profile", "/home/op/run.txt"},
        {"/home/op.d/run", "profile", "/home/op.d/run.profile"},
        {"/home/op/run", "", "/home/op/run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.result) << c.path;
}
