/*
 * Lays out the main window as a compile-time table of controls, plus screen-reader names and Alt
 * letters, all bundled in MAIN_DIALOG_TEMPLATE. BuildDialog creates the controls in the table's
 * order. Each edit box that follows its label directly is named by that label, and a labelled box
 * gets the focus through the label's mnemonic.
 */
#include "MainDialogTemplate.h"

#include "OperatorText.h"
#include "ResourceIds.h"

namespace {

// Labels are widened to fit their text. A label directly before an EDIT becomes that box's buddy,
// so the letter 'd' on durationLabel moves the focus to durationBox.
constexpr auto LABEL = ControlKind::Label;
// Frames become DialogFrame, which is lowered behind the controls. A titled frame's mnemonic, such
// as 'p' on panelFrame, focuses the checked button within its line, or else the first control that
// takes the Tab focus. Untitled frames draw an unbroken line.
constexpr auto FRAME = ControlKind::GroupBox;
// Push buttons get autoDefault off, and no row here uses DefaultPushButton, so no button is the
// default when the window opens.
constexpr auto BUTTON = ControlKind::PushButton;
// Check boxes are widened like labels when the desktop font needs more room than the template
// gives.
constexpr auto CHECK = ControlKind::CheckBox;
// Every EDIT row in this table also carries RIGHT, so the numbers typed into the boxes are
// right-aligned.
constexpr auto EDIT = ControlKind::Edit;
// Push-like and auto-exclusive. The four panel buttons A to D are the only RADIO rows, so checking
// one of them unchecks the others.
constexpr auto RADIO = ControlKind::PushLikeRadioButton;
// Push-like but not exclusive, so the 25 LED boxes and the two run buttons are each checked on
// their own.
constexpr auto PUSH_CHECK = ControlKind::PushLikeCheckBox;
// Right-aligns the text of edit boxes. On a label it also makes FittingGeometry grow the label
// leftwards, so its right edge stays against its box.
constexpr std::uint32_t RIGHT = STYLE_ALIGN_RIGHT;
// The LED boxes only show; they are never a stop of the focus.
constexpr std::uint32_t LED = STYLE_HIDDEN | STYLE_DISABLED | STYLE_NO_TAB_STOP;

// Left column: intensity slider and direct control. Middle: panel identity,
// panel selectors, trigger and power-on. Right: the profile. The direct box
// comes first, so it has the focus when the window opens.
constexpr ControlTemplate MAIN_CONTROLS[] = {
    {IDC_DIRECT_FRAME, FRAME, QT_TRANSLATE_NOOP("Verrin", "Direct Control"), 25, 232, 64, 52, STYLE_NONE, "directFrame"},
    {IDC_DIRECT, EDIT, "", 35, 243, 35, 14, RIGHT, "directBox"},
    {IDC_DIRECT_PERCENT, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 73, 246, 8, 8, STYLE_NONE, "directPercentLabel"},
    {IDC_DIRECT_SET, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Set"), 32, 263, 50, 14, STYLE_NONE, "directSetButton"},

    {IDC_INTENSITY_FRAME, FRAME, QT_TRANSLATE_NOOP("Verrin", "Intensity"), 25, 8, 64, 222, STYLE_NONE, "intensityFrame"},
    {IDC_FULL, BUTTON, QT_TRANSLATE_NOOP("Verrin", "100%"), 32, 19, 50, 14, STYLE_NONE, "fullButton"},
    {IDC_SLIDER, ControlKind::VerticalSlider, "", 47, 34, 18, 175, STYLE_NONE, "intensitySlider"},
    {IDC_OFF, BUTTON, QT_TRANSLATE_NOOP("Verrin", "0%"), 32, 211, 50, 14, STYLE_NONE, "offButton"},

    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Model:"), 118, 8, 25, 8},
    {IDC_MODEL, LABEL, QT_TRANSLATE_NOOP("Verrin", "Verrin Reror"), 145, 8, 56, 8, STYLE_NONE, "modelText"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Serial Number:"), 244, 8, 54, 8, RIGHT},
    {IDC_SERIAL, LABEL, "1234567890", 300, 8, 54, 8, STYLE_NONE, "serialText"},

    // Under the logo's place and clear of the hidden service region above it.
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Demo Mode"), 140, 76, 87, 14, STYLE_HIDDEN, "simulationBadge"},

    {NO_CONTROL_ID, FRAME, QT_TRANSLATE_NOOP("Verrin", "Available LED Panels"), 110, 98, 95, 106, STYLE_NONE, "panelFrame"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "A:"), 120, 115, 10, 8},
    {IDC_REROR_A, RADIO, QT_TRANSLATE_NOOP("Verrin", "LED Reror One"), 133, 111, 63, 17, STYLE_NONE, "rerorAButton"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "B:"), 120, 138, 10, 8},
    {IDC_REROR_B, RADIO, QT_TRANSLATE_NOOP("Verrin", "LED Reror Two"), 133, 134, 63, 17, STYLE_NONE, "rerorBButton"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "C:"), 120, 161, 10, 8},
    {IDC_REROR_C, RADIO, QT_TRANSLATE_NOOP("Verrin", "LED Reror Three"), 133, 157, 63, 17, STYLE_NONE, "rerorCButton"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "D:"), 120, 184, 10, 8},
    {IDC_REROR_D, RADIO, QT_TRANSLATE_NOOP("Verrin", "LED Reror Four"), 133, 180, 63, 17, STYLE_NONE, "rerorDButton"},

    {NO_CONTROL_ID, FRAME, "", 224, 96, 123, 108, STYLE_HIDDEN},
    {1009, PUSH_CHECK, "", 234, 107, 15, 15, LED, "led1"},
    {1013, PUSH_CHECK, "", 256, 107, 15, 15, LED, "led2"},
    {1016, PUSH_CHECK, "", 278, 107, 15, 15, LED, "led3"},
    {1017, PUSH_CHECK, "", 300, 107, 15, 15, LED, "led4"},
    {1026, PUSH_CHECK, "", 322, 107, 15, 15, LED, "led5"},
    {1027, PUSH_CHECK, "", 234, 126, 15, 15, LED, "led6"},
    {1029, PUSH_CHECK, "", 256, 126, 15, 15, LED, "led7"},
    {1030, PUSH_CHECK, "", 278, 126, 15, 15, LED, "led8"},
    {1031, PUSH_CHECK, "", 300, 126, 15, 15, LED, "led9"},
    {1032, PUSH_CHECK, "", 322, 126, 15, 15, LED, "led10"},
    {1033, PUSH_CHECK, "", 234, 145, 15, 15, LED, "led11"},
    {1034, PUSH_CHECK, "", 256, 145, 15, 15, LED, "led12"},
    {1035, PUSH_CHECK, "", 278, 145, 15, 15, LED, "led13"},
    {1036, PUSH_CHECK, "", 300, 145, 15, 15, LED, "led14"},
    {1037, PUSH_CHECK, "", 322, 145, 15, 15, LED, "led15"},
    {1038, PUSH_CHECK, "", 234, 164, 15, 15, LED, "led16"},
    {1039, PUSH_CHECK, "", 256, 164, 15, 15, LED, "led17"},
    {1040, PUSH_CHECK, "", 278, 164, 15, 15, LED, "led18"},
    {1041, PUSH_CHECK, "", 300, 164, 15, 15, LED, "led19"},
    {1042, PUSH_CHECK, "", 322, 164, 15, 15, LED, "led20"},
    {1043, PUSH_CHECK, "", 234, 183, 15, 15, LED, "led21"},
    {1044, PUSH_CHECK, "", 256, 183, 15, 15, LED, "led22"},
    {1045, PUSH_CHECK, "", 278, 183, 15, 15, LED, "led23"},
    {1046, PUSH_CHECK, "", 300, 183, 15, 15, LED, "led24"},
    {1047, PUSH_CHECK, "", 322, 183, 15, 15, LED, "led25"},

    {NO_CONTROL_ID, FRAME, "", 110, 212, 108, 70},
    {IDC_TRIGGER, CHECK, QT_TRANSLATE_NOOP("Verrin", "Trigger"), 118, 222, 39, 10, STYLE_NONE, "triggerCheck"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Intensity:"), 124, 241, 34, 8},
    {IDC_TRIGGER_INTENSITY, EDIT, "", 162, 238, 40, 14, RIGHT, "triggerIntensityBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 205, 241, 8, 8},
    {IDC_ARM_TRIGGER, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Arm Trigger"), 141, 260, 50, 14, STYLE_NONE, "armTriggerButton"},

    {NO_CONTROL_ID, FRAME, "", 237, 212, 108, 70},
    {IDC_POWER_ON, CHECK, QT_TRANSLATE_NOOP("Verrin", "Power-On Intensity"), 245, 222, 79, 10, STYLE_NONE, "powerOnCheck"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Intensity:"), 251, 241, 34, 8},
    {IDC_POWER_ON_INTENSITY, EDIT, "", 289, 238, 40, 14, RIGHT, "powerOnIntensityBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 332, 241, 8, 8},
    {IDC_POWER_ON_SET, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Set"), 269, 261, 50, 14, STYLE_NONE, "powerOnSetButton"},

    {NO_CONTROL_ID, FRAME, QT_TRANSLATE_NOOP("Verrin", "Profile"), 368, 8, 182, 278},
    {NO_CONTROL_ID, FRAME, QT_TRANSLATE_NOOP("Verrin", "Add a new step"), 375, 17, 168, 116},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Duration:"), 412, 32, 38, 8, STYLE_NONE, "durationLabel"},
    {IDC_DURATION, EDIT, "", 453, 29, 40, 14, RIGHT, "durationBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "sec."), 497, 32, 16, 8},
    {NO_CONTROL_ID, FRAME, QT_TRANSLATE_NOOP("Verrin", "Intensities"), 385, 45, 150, 49},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "A:"), 402, 58, 10, 8},
    {IDC_PERCENT_A, EDIT, "", 414, 55, 23, 14, RIGHT, "percentABox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 440, 58, 8, 8},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "B:"), 402, 77, 10, 8},
    {IDC_PERCENT_B, EDIT, "", 414, 74, 23, 14, RIGHT, "percentBBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 440, 77, 8, 8},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "C:"), 471, 58, 10, 8},
    {IDC_PERCENT_C, EDIT, "", 483, 55, 23, 14, RIGHT, "percentCBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 509, 58, 8, 8},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "D:"), 471, 77, 10, 8},
    {IDC_PERCENT_D, EDIT, "", 483, 74, 23, 14, RIGHT, "percentDBox"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "%"), 509, 77, 8, 8},
    {IDC_PAUSE_AFTER_STEP, CHECK, QT_TRANSLATE_NOOP("Verrin", "Add a pause after this step"), 412, 99, 103, 10, STYLE_NONE, "pauseAfterStepCheck"},
    {IDC_ADD, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Add"), 433, 114, 50, 14, STYLE_NONE, "addButton"},

    {IDC_STEP_LIST, ControlKind::ListView, "", 375, 137, 168, 47, STYLE_NONE, "stepList"},
    {NO_CONTROL_ID, LABEL, "", 377, 186, 164, 9, STYLE_NONE, "profileLength"},
    {IDC_REMOVE_STEP, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Remove Step"), 379, 198, 65, 14, STYLE_NONE, "removeStepButton"},
    {IDC_CLEAR_ALL, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Clear All"), 472, 198, 65, 14, STYLE_NONE, "clearAllButton"},
    {IDC_OPEN, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Open"), 379, 215, 65, 14, STYLE_NONE, "openButton"},
    {IDC_SAVE, BUTTON, QT_TRANSLATE_NOOP("Verrin", "Save"), 472, 215, 65, 14, STYLE_NONE, "saveButton"},

    {NO_CONTROL_ID, FRAME, "", 375, 231, 168, 48},
    {IDC_RUN_ONCE, PUSH_CHECK, QT_TRANSLATE_NOOP("Verrin", "Run Once"), 379, 238, 50, 14, STYLE_NONE, "runOnceButton"},
    {IDC_RUN_FOREVER, PUSH_CHECK, QT_TRANSLATE_NOOP("Verrin", "Run Forever"), 379, 257, 50, 14, STYLE_NONE, "runForeverButton"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Step:"), 443, 237, 30, 8},
    {IDC_STEP_PROGRESS, ControlKind::ProgressBar, "", 443, 246, 97, 6, STYLE_NONE, "stepProgress"},
    {NO_CONTROL_ID, LABEL, QT_TRANSLATE_NOOP("Verrin", "Profile:"), 443, 257, 30, 8},
    {IDC_PROFILE_PROGRESS, ControlKind::ProgressBar, "", 443, 266, 97, 6, STYLE_NONE, "profileProgress"},
};

// Each identifier must be present with an identifier in MAIN_CONTROLS, because BuildDialog uses
// the looked-up widget unchecked. Each entry names a control that has no caption of its own (the
// slider, the list and the progress bars), or whose neighbouring label is only "%" or a panel
// letter.
constexpr SpokenName MAIN_SPOKEN_NAMES[] = {
    {IDC_DIRECT, QT_TRANSLATE_NOOP("Verrin", "Direct intensity")},
    {IDC_DIRECT_SET, QT_TRANSLATE_NOOP("Verrin", "Set direct intensity")},
    {IDC_FULL, QT_TRANSLATE_NOOP("Verrin", "Full intensity")},
    {IDC_OFF, QT_TRANSLATE_NOOP("Verrin", "Intensity off")},
    {IDC_SLIDER, QT_TRANSLATE_NOOP("Verrin", "Intensity")},
    {IDC_TRIGGER_INTENSITY, QT_TRANSLATE_NOOP("Verrin", "Trigger intensity")},
    {IDC_POWER_ON_INTENSITY, QT_TRANSLATE_NOOP("Verrin", "Power-on intensity")},
    {IDC_POWER_ON_SET, QT_TRANSLATE_NOOP("Verrin", "Set power-on intensity")},
    {IDC_DURATION, QT_TRANSLATE_NOOP("Verrin", "Duration in seconds")},
    {IDC_PERCENT_A, QT_TRANSLATE_NOOP("Verrin", "Step intensity of panel A")},
    {IDC_PERCENT_B, QT_TRANSLATE_NOOP("Verrin", "Step intensity of panel B")},
    {IDC_PERCENT_C, QT_TRANSLATE_NOOP("Verrin", "Step intensity of panel C")},
    {IDC_PERCENT_D, QT_TRANSLATE_NOOP("Verrin", "Step intensity of panel D")},
    {IDC_STEP_LIST, QT_TRANSLATE_NOOP("Verrin", "Steps")},
    {IDC_STEP_PROGRESS, QT_TRANSLATE_NOOP("Verrin", "Step progress")},
    {IDC_PROFILE_PROGRESS, QT_TRANSLATE_NOOP("Verrin", "Profile progress")},
};

// One letter each across the window; "s" is left for the running button's Stop.
constexpr ControlMnemonic MAIN_MNEMONICS[] = {
    {"fullButton", '1'},
    {"offButton", '0'},
    {"directSetButton", 'e'},
    {"panelFrame", 'p'},
    {"triggerCheck", 'g'},
    {"armTriggerButton", 'm'},
    {"powerOnCheck", 'i'},
    {"powerOnSetButton", 't'},
    {"durationLabel", 'd'},
    {"pauseAfterStepCheck", 'u'},
    {"addButton", 'a'},
    {"removeStepButton", 'r'},
    {"clearAllButton", 'c'},
    {"openButton", 'o'},
    {"saveButton", 'v'},
    {"runOnceButton", 'n'},
    {"runForeverButton", 'f'},
};

}  // namespace

// The window is 563 by 294 dialog units, which is 845 by 478 pixels on the design font. The
// caption is passed to the builder with its %s placeholder; the builder sets it as the window
// title after translation and does not fill the placeholder.
const DialogTemplate MAIN_DIALOG_TEMPLATE{
    IDD_VERRIN_DIALOG, QT_TRANSLATE_NOOP("Verrin", "Orvex Reror version %s by Kolvane"), 563, 294, MAIN_CONTROLS, MAIN_SPOKEN_NAMES, MAIN_MNEMONICS};
