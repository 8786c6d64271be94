/*
 * Builds the calibration console from its static template and checks what the builder makes of it:
 * the caption and size, the set of identified controls, each control's place converted from dialog
 * units to pixels together with its caption, and the grouping of the wiper cells. Each test builds
 * a fresh dialog, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "CalibDialogTemplate.h"
#include "DialogBuilder.h"

namespace {

// Converts a rectangle in dialog units by scaling x and width horizontally and y and height
// vertically.
QRect Pixels(int x, int y, int width, int height)
{
    return {DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(width),
            DialogUnitsToPixelsY(height)};
}

}  // namespace

TEST(CalibTemplate, CaptionSizeAndEveryIdentifiedControl)
{
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, CALIB_DIALOG_TEMPLATE);
    EXPECT_EQ(dialog.windowTitle(), "Orvex Reror Calibration");
    EXPECT_EQ(dialog.size(), QSize(908, 535));

    // 1001 to 1072 without 1057: the two maps, the pot, PWM, Set All, file and configuration controls.
    EXPECT_EQ(controls.All().size(), 71u);
    // 1057 is the one gap in the identifier range, so no widget may carry it.
    EXPECT_EQ(controls.Widget(1057), nullptr);
    for (const auto& [id, widget] : controls.All()) {
        // Each control needs a name and must carry its identifier in the property that FindControl
        // searches, so that lookups by identifier reach it.
        EXPECT_FALSE(widget->objectName().isEmpty()) << id;
        EXPECT_EQ(widget->property(CONTROL_ID_PROPERTY).toInt(), id);
    }
}

TEST(CalibTemplate, ControlsSitWhereTheLayoutPutsThem)
{
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, CALIB_DIALOG_TEMPLATE);
    // Captions count from 1, so offset 24 shows "25". Positions are given cell by cell because the
    // layout is not a uniform grid: volatile cells 6 and 11 differ by one unit in x.
    const struct {
        int id;
        QRect rect;
        const char* text;
    } cases[] = {
        {IDC_NON_VOLATILE_CELL_FIRST, Pixels(24, 25, 40, 28), "1"},
        {IDC_NON_VOLATILE_CELL_FIRST + 24, Pixels(216, 166, 40, 28), "25"},
        {IDC_VOLATILE_CELL_FIRST + 5, Pixels(353, 59, 40, 28), "6"},
        {IDC_VOLATILE_CELL_FIRST + 10, Pixels(354, 95, 40, 28), "11"},
        {IDC_VOLATILE_CELL_FIRST + 24, Pixels(546, 166, 40, 28), "25"},
        {IDC_BURN_ALL, Pixels(273, 96, 63, 41), "Burn\n<--      All      <--\nPots"},
        {IDC_RUN_SELFTEST, Pixels(281, 183, 50, 28), "Run\nSelftest"},
        {IDC_SET_ALL, Pixels(463, 284, 35, 18), "Set ALL"},
        {IDC_POT_VALUE, Pixels(465, 206, 28, 14), nullptr},
        {IDC_REROR_SERIAL, Pixels(102, 294, 48, 14), nullptr},
        {IDC_CONFIG_SEND, Pixels(300, 280, 50, 25), "Send"},
    };
    for (const auto& c : cases) {
        QWidget* widget = controls.Widget(c.id);
        ASSERT_NE(widget, nullptr) << c.id;
        EXPECT_EQ(widget->geometry(), c.rect) << c.id;
        // A null caption marks an edit box, which is not a push button, so it is checked for
        // geometry only.
        if (c.text) {
            EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), QString::fromUtf8(c.text)) << c.id;
        }
    }
}

TEST(CalibTemplate, VolatileCellsFormOneGroupNonVolatileCellsNone)
{
    QDialog dialog;
    const ControlMap controls = BuildDialog(dialog, CALIB_DIALOG_TEMPLATE);
    auto* first = controls.Get<QPushButton>(IDC_VOLATILE_CELL_FIRST);
    auto* last = controls.Get<QPushButton>(IDC_VOLATILE_CELL_FIRST + 24);
    // Clicking the first cell and then the last leaves only the last checked, which is how an
    // exclusive group behaves.
    first->click();
    last->click();
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(last->isChecked());

    auto* nonVolatile = controls.Get<QPushButton>(IDC_NON_VOLATILE_CELL_FIRST);
    // A non-volatile cell checks on its own and leaves the volatile selection as it was, so it
    // belongs to no group.
    nonVolatile->click();
    EXPECT_TRUE(nonVolatile->isChecked());
    EXPECT_TRUE(last->isChecked());
}
