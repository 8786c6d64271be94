/*
 * Builds, at compile time, the calibration dialog's control list: a 5-by-5 map of non-volatile pot
 * cells, a 5-by-5 map of volatile pot cells, then the remaining controls. NonVolatileCell and
 * VolatileCell turn a pot index into a cell template by row and column. MakeControls joins both
 * maps with OTHER_CONTROLS into one array. CALIB_DIALOG_TEMPLATE bundles that array with the
 * screen-reader names for BuildDialog, which creates the controls in the array's order.
 */
#include "CalibDialogTemplate.h"

#include <array>

#include "OperatorText.h"

namespace {

// The cell count of each map and the length of each of the three string tables below; each table
// must keep exactly this many entries, since the cell functions index them by pot.
constexpr int POTS = 25;
// pot / CELLS_PER_ROW gives a cell's row and pot % CELLS_PER_ROW its column, so the 25 pots fill
// five rows of five, rows first.
constexpr int CELLS_PER_ROW = 5;
// Both maps use the same cell size in dialog units; columns are 48 units apart, which leaves 8
// units between cells.
constexpr int CELL_WIDTH = 40;
constexpr int CELL_HEIGHT = 28;
// The top edge of each row in dialog units, indexed by row; one table serves both maps and has
// CELLS_PER_ROW entries because the maps have as many rows as columns.
constexpr int ROW_Y[CELLS_PER_ROW] = {25, 59, 95, 130, 166};
// The left edge of each column of the non-volatile map, indexed by column.
constexpr int NON_VOLATILE_X[CELLS_PER_ROW] = {24, 72, 120, 168, 216};
// The volatile map's last three rows sit one unit to the right of its first two.
constexpr int VOLATILE_X_UPPER[CELLS_PER_ROW] = {353, 401, 449, 497, 545};
// Used for rows 2 to 4, that is for pots 10 to 24.
constexpr int VOLATILE_X_LOWER[CELLS_PER_ROW] = {354, 402, 450, 498, 546};

// Pot i is captioned POT_NUMBERS[i], so captions run from 1 while indices run from 0; these are
// pointers to literals, so the cell templates can be built at compile time.
constexpr const char* POT_NUMBERS[POTS] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25"};
// The objectName of each non-volatile cell, indexed by pot, so the number in a name is one more
// than the pot index.
constexpr const char* NON_VOLATILE_NAMES[POTS] = {"nonVolatileCell1", "nonVolatileCell2", "nonVolatileCell3", "nonVolatileCell4", "nonVolatileCell5", "nonVolatileCell6", "nonVolatileCell7", "nonVolatileCell8", "nonVolatileCell9", "nonVolatileCell10", "nonVolatileCell11", "nonVolatileCell12", "nonVolatileCell13", "nonVolatileCell14", "nonVolatileCell15", "nonVolatileCell16", "nonVolatileCell17", "nonVolatileCell18", "nonVolatileCell19", "nonVolatileCell20", "nonVolatileCell21", "nonVolatileCell22", "nonVolatileCell23", "nonVolatileCell24", "nonVolatileCell25"};
// The objectName of each volatile cell, numbered the same way as the non-volatile names.
constexpr const char* VOLATILE_NAMES[POTS] = {"volatileCell1", "volatileCell2", "volatileCell3", "volatileCell4", "volatileCell5", "volatileCell6", "volatileCell7", "volatileCell8", "volatileCell9", "volatileCell10", "volatileCell11", "volatileCell12", "volatileCell13", "volatileCell14", "volatileCell15", "volatileCell16", "volatileCell17", "volatileCell18", "volatileCell19", "volatileCell20", "volatileCell21", "volatileCell22", "volatileCell23", "volatileCell24", "volatileCell25"};

// The fields are identifier, kind, text, position and size in dialog units, style bits and
// objectName. Captions are marked with QT_TRANSLATE_NOOP, so the table holds the source text and
// the builder translates it. Edit boxes have empty text. Rows without a name get no objectName.
constexpr ControlTemplate OTHER_CONTROLS[] = {
    {NO_CONTROL_ID, ControlKind::GroupBox, QT_TRANSLATE_NOOP("Verrin", "Non-Volatile Wiper Map"), 14, 9, 251, 220},
    {NO_CONTROL_ID, ControlKind::GroupBox, QT_TRANSLATE_NOOP("Verrin", "Volatile Wiper Map"), 343, 9, 252, 220},
    {IDC_BURN_ALL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Burn\n<--      All      <--\nPots"), 273, 96, 63, 41, STYLE_NONE, "burnAllButton"},
    {IDC_RUN_SELFTEST, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Run\nSelftest"), 281, 183, 50, 28, STYLE_NONE, "selftestButton"},
    // Between the maps, above Burn All; shown for a simulated panel only.
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Demo Mode"), 270, 14, 66, 14, STYLE_HIDDEN, "demoModeBadge"},
    {IDC_POT_READ, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Read"), 356, 203, 35, 18, STYLE_NONE, "potReadButton"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Pot:"), 447, 208, 14, 8},
    {IDC_POT_VALUE, ControlKind::Edit, "", 465, 206, 28, 14, STYLE_ALIGN_RIGHT, "potValueBox"},
    {IDC_POT_SET, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Set"), 500, 203, 35, 18, STYLE_NONE, "potSetButton"},
    {IDC_POT_BURN, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Burn"), 542, 203, 35, 18, STYLE_NONE, "potBurnButton"},
    {NO_CONTROL_ID, ControlKind::GroupBox, "", 372, 239, 140, 30},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "PWM:"), 379, 251, 20, 8},
    {IDC_PWM_VALUE, ControlKind::Edit, "", 403, 249, 28, 14, STYLE_ALIGN_RIGHT, "pwmValueBox"},
    {IDC_PWM_SET, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Set"), 434, 247, 35, 18, STYLE_NONE, "pwmSetButton"},
    {IDC_PWM_OFF, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Off"), 471, 247, 35, 18, STYLE_NONE, "pwmOffButton"},
    {NO_CONTROL_ID, ControlKind::GroupBox, QT_TRANSLATE_NOOP("Verrin", "Set All"), 372, 276, 140, 30},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Pot:"), 399, 289, 14, 8},
    {IDC_SET_ALL_VALUE, ControlKind::Edit, "", 423, 288, 28, 14, STYLE_ALIGN_RIGHT, "setAllValueBox"},
    {IDC_SET_ALL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Set ALL"), 463, 284, 35, 18, STYLE_NONE, "setAllButton"},
    {IDC_SAVE_POTS, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Save Pots"), 527, 245, 58, 25, STYLE_NONE, "savePotsButton"},
    {IDC_OPEN_POTS, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Open Pots"), 527, 280, 58, 25, STYLE_NONE, "openPotsButton"},
    // The configuration group.
    {NO_CONTROL_ID, ControlKind::GroupBox, QT_TRANSLATE_NOOP("Verrin", "Configuration"), 14, 234, 343, 86},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Max PWM:"), 64, 258, 35, 8, STYLE_ALIGN_RIGHT},
    {IDC_MAX_PWM, ControlKind::Edit, "", 102, 256, 48, 14, STYLE_NONE, "maxPwmBox"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Max Temp:"), 60, 277, 40, 8, STYLE_ALIGN_RIGHT},
    {IDC_MAX_TEMP, ControlKind::Edit, "", 102, 275, 48, 14, STYLE_NONE, "maxTempBox"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Reror Serial Number:"), 18, 296, 82, 8, STYLE_ALIGN_RIGHT},
    {IDC_REROR_SERIAL, ControlKind::Edit, "", 102, 294, 48, 14, STYLE_NONE, "rerorSerialBox"},
    {NO_CONTROL_ID, ControlKind::GroupBox, QT_TRANSLATE_NOOP("Verrin", "Temperature Coeffs (Ax² + Bx + C)"), 158, 245, 137, 68},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "A:"), 184, 262, 8, 8},
    {IDC_COEFF_A, ControlKind::Edit, "", 194, 261, 90, 14, STYLE_NONE, "coeffABox"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "B:"), 184, 279, 8, 8},
    {IDC_COEFF_B, ControlKind::Edit, "", 194, 277, 90, 14, STYLE_NONE, "coeffBBox"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "C:"), 184, 296, 8, 8},
    {IDC_COEFF_C, ControlKind::Edit, "", 194, 294, 90, 14, STYLE_NONE, "coeffCBox"},
    {IDC_CONFIG_REFRESH, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Refresh"), 300, 247, 50, 25, STYLE_NONE, "configRefreshButton"},
    {IDC_CONFIG_SEND, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Send"), 300, 280, 50, 25, STYLE_NONE, "configSendButton"},
};

// The number of non-map controls; it sets the length of the array MakeControls returns, so adding
// a row here resizes CONTROLS automatically.
constexpr std::size_t OTHER_COUNT = std::size(OTHER_CONTROLS);

// Pot 7, for example, gives row 1 and column 2, so x 120, y 59, identifier 1010 and caption "8".
// The cell is a push-like check box, which the builder makes non-exclusive, so any number of
// non-volatile cells can be checked.
constexpr ControlTemplate NonVolatileCell(int pot)
{
    const int row = pot / CELLS_PER_ROW;
    const int column = pot % CELLS_PER_ROW;
    return {IDC_NON_VOLATILE_CELL_FIRST + pot, ControlKind::PushLikeCheckBox, POT_NUMBERS[pot],
            NON_VOLATILE_X[column], ROW_Y[row], CELL_WIDTH, CELL_HEIGHT, STYLE_NONE, NON_VOLATILE_NAMES[pot]};
}

// Volatile cells are push-like radio buttons, which the builder makes auto-exclusive, so checking
// one unchecks the others. Pot 12, for example, gives row 2 and column 2, so x 450 from the lower
// table, y 95, identifier 1040 and caption "13".
constexpr ControlTemplate VolatileCell(int pot)
{
    const int row = pot / CELLS_PER_ROW;
    const int column = pot % CELLS_PER_ROW;
    // Rows 0 and 1 (pots 0 to 9) take the upper column table and the rest take the lower one.
    const int x = row < 2 ? VOLATILE_X_UPPER[column] : VOLATILE_X_LOWER[column];
    return {IDC_VOLATILE_CELL_FIRST + pot, ControlKind::PushLikeRadioButton, POT_NUMBERS[pot],
            x, ROW_Y[row], CELL_WIDTH, CELL_HEIGHT, STYLE_NONE, VOLATILE_NAMES[pot]};
}

// The two maps first, then the other controls, in the dialog's tab order.
constexpr std::array<ControlTemplate, 2 * POTS + OTHER_COUNT> MakeControls()
{
    // The array is value-initialised so the function stays valid in a constant expression; every
    // slot is overwritten below.
    std::array<ControlTemplate, 2 * POTS + OTHER_COUNT> controls{};
    // Pot i's non-volatile cell goes to index i and its volatile cell to index 25 + i, so all
    // non-volatile cells come before any volatile one.
    for (int pot = 0; pot < POTS; ++pot) {
        controls[pot] = NonVolatileCell(pot);
        controls[POTS + pot] = VolatileCell(pot);
    }
    // The other controls follow from index 50, in their table order.
    for (std::size_t i = 0; i < OTHER_COUNT; ++i)
        controls[2 * POTS + i] = OTHER_CONTROLS[i];
    return controls;
}

// Evaluated during compilation and kept for the program's lifetime, so the template's span over it
// never dangles.
constexpr auto CONTROLS = MakeControls();

// Each identifier here must belong to a control in CONTROLS, because BuildDialog calls
// setAccessibleName on the looked-up widget without checking for null.
constexpr SpokenName CALIB_SPOKEN_NAMES[] = {
    {IDC_BURN_ALL, QT_TRANSLATE_NOOP("Verrin", "Burn all pots")},
    {IDC_RUN_SELFTEST, QT_TRANSLATE_NOOP("Verrin", "Run selftest")},
    {IDC_POT_READ, QT_TRANSLATE_NOOP("Verrin", "Read pot")},
    {IDC_POT_VALUE, QT_TRANSLATE_NOOP("Verrin", "Pot value")},
    {IDC_POT_SET, QT_TRANSLATE_NOOP("Verrin", "Set pot")},
    {IDC_POT_BURN, QT_TRANSLATE_NOOP("Verrin", "Burn pot")},
    {IDC_PWM_VALUE, QT_TRANSLATE_NOOP("Verrin", "PWM value")},
    {IDC_PWM_SET, QT_TRANSLATE_NOOP("Verrin", "Set PWM")},
    {IDC_PWM_OFF, QT_TRANSLATE_NOOP("Verrin", "PWM off")},
    {IDC_SET_ALL_VALUE, QT_TRANSLATE_NOOP("Verrin", "Value for all pots")},
    {IDC_SET_ALL, QT_TRANSLATE_NOOP("Verrin", "Set all pots")},
    {IDC_COEFF_A, QT_TRANSLATE_NOOP("Verrin", "Temperature coefficient A")},
    {IDC_COEFF_B, QT_TRANSLATE_NOOP("Verrin", "Temperature coefficient B")},
    {IDC_COEFF_C, QT_TRANSLATE_NOOP("Verrin", "Temperature coefficient C")},
};

}  // namespace

// Template 129 is 605 by 329 dialog units, which is 908 by 535 pixels on the design font. No
// mnemonics are given, so that span stays empty.
const DialogTemplate CALIB_DIALOG_TEMPLATE{129, QT_TRANSLATE_NOOP("Verrin", "Orvex Reror Calibration"), 605, 329, CONTROLS, CALIB_SPOKEN_NAMES};
