/*
 * Table tests for the pure helpers behind the click gate: the rectangle test for the service
 * region, how Qt buttons and modifiers are packed into flags, the text of a click report and exact
 * password matching.
 */
#include <gtest/gtest.h>

#include "ServiceAccess.h"

// The region spans x 208 to 340 and y 57 to 120, with both ends included; one pixel outside any
// edge is outside.
TEST(ServiceRegion, IncludesBothEdgesAndNothingBeyond)
{
    const struct {
        int x, y;
        bool inside;
    } cases[] = {
        {208, 57, true},  {340, 120, true}, {274, 90, true},  {208, 120, true}, {340, 57, true},
        {207, 90, false}, {341, 90, false}, {274, 56, false}, {274, 121, false}, {-1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InServiceRegion(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Per the cases: left counts 1, right 2, Shift 4, Ctrl 8 and middle 16; Alt adds nothing, so
// Ctrl+Alt+left gives 1+8=9.
TEST(MouseFlags, BuildsTheButtonAndKeyBits)
{
    const struct {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int flags;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1},
        {Qt::LeftButton, Qt::ShiftModifier, 5},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 13},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, 9},
        {Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 3},
        {Qt::LeftButton | Qt::MiddleButton, Qt::ControlModifier, 25},
        {Qt::RightButton, Qt::ControlModifier, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MouseFlags(c.buttons, c.modifiers), c.flags) << c.flags;
}

// The control field shows flags AND 8 as is, 8 rather than 1; so 29 gives 8 and 5 gives 0, and
// negative coordinates are printed unchanged.
TEST(ClickReport, ShowsPositionFlagsAndTheCtrlBitAsIs)
{
    EXPECT_EQ(ClickReport(250, 80, 5), "x:250 y:80 flags:5 control: 0");
    EXPECT_EQ(ClickReport(250, 80, 13), "x:250 y:80 flags:13 control: 8");
    EXPECT_EQ(ClickReport(-3, 0, 29), "x:-3 y:0 flags:29 control: 8");
}

// Case, surrounding spaces, a prefix and an extra character all fail; only the exact whole text
// matches.
TEST(PasswordMatches, OnlyTheWholeExactText)
{
    const struct {
        const char* typed;
        bool matches;
    } cases[] = {
        {"quivor", true},   {"QUIVOR", false},  {"Quivor", false}, {" quivor", false},
        {"quivor ", false}, {"quivo", false},   {"", false},       {"quivorx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordMatches(QString::fromLatin1(c.typed)), c.matches) << '"' << c.typed << '"';
}
