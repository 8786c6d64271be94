#include "MainDialogTemplate.h"

#include "ResourceIds.h"

namespace {

constexpr auto LABEL = ControlKind::Label;
constexpr auto FRAME = ControlKind::GroupBox;
constexpr auto BUTTON = ControlKind::PushButton;
constexpr auto CHECK = ControlKind::CheckBox;
constexpr auto EDIT = ControlKind::Edit;
constexpr auto RADIO = ControlKind::PushLikeRadioButton;
constexpr auto PUSH_CHECK = ControlKind::PushLikeCheckBox;
constexpr std::uint32_t RIGHT = STYLE_ALIGN_RIGHT;
// The LED boxes only show; they are never a stop of the focus.
constexpr std::uint32_t LED = STYLE_HIDDEN | STYLE_DISABLED | STYLE_NO_TAB_STOP;

// Left column: intensity slider and direct control. Middle: panel identity,
// panel selectors, trigger and power-on. Right: the profile. The direct box
// comes first, so it has the focus when the window opens.
constexpr ControlTemplate MAIN_CONTROLS[] = {
    {IDC_DIRECT_FRAME, FRAME, "Direct Control", 25, 232, 64, 52, STYLE_NONE, "directFrame"},
    {IDC_DIRECT, EDIT, "", 35, 243, 35, 14, RIGHT, "directBox"},
    {IDC_DIRECT_PERCENT, LABEL, "%", 73, 246, 8, 8, STYLE_NONE, "directPercentLabel"},
    {IDC_DIRECT_SET, BUTTON, "Set", 32, 263, 50, 14, STYLE_NONE, "directSetButton"},

    {IDC_INTENSITY_FRAME, FRAME, "Intensity", 25, 8, 64, 222, STYLE_NONE, "intensityFrame"},
    {IDC_FULL, BUTTON, "100%", 32, 19, 50, 14, STYLE_NONE, "fullButton"},
    {IDC_SLIDER, ControlKind::VerticalSlider, "", 47, 34, 18, 175, STYLE_NONE, "intensitySlider"},
    {IDC_OFF, BUTTON, "0%", 32, 211, 50, 14, STYLE_NONE, "offButton"},

    {NO_CONTROL_ID, LABEL, "Model:", 118, 8, 25, 8},
    {IDC_MODEL, LABEL, "Verrin Reror", 145, 8, 56, 8, STYLE_NONE, "modelText"},
    {NO_CONTROL_ID, LABEL, "Serial Number:", 244, 8, 54, 8, RIGHT},
    {IDC_SERIAL, LABEL, "1234567890", 300, 8, 54, 8, STYLE_NONE, "serialText"},

    // Under the logo's place and clear of the hidden service region above it.
    {NO_CONTROL_ID, LABEL, "Demo Mode", 140, 76, 87, 14, STYLE_HIDDEN, "simulationBadge"},

    {NO_CONTROL_ID, FRAME, "Available LED Panels", 110, 98, 95, 106},
    {NO_CONTROL_ID, LABEL, "A:", 120, 115, 10, 8},
    {IDC_REROR_A, RADIO, "LED Reror One", 133, 111, 63, 17, STYLE_NONE, "rerorAButton"},
    {NO_CONTROL_ID, LABEL, "B:", 120, 138, 10, 8},
    {IDC_REROR_B, RADIO, "LED Reror Two", 133, 134, 63, 17, STYLE_NONE, "rerorBButton"},
    {NO_CONTROL_ID, LABEL, "C:", 120, 161, 10, 8},
    {IDC_REROR_C, RADIO, "LED Reror Three", 133, 157, 63, 17, STYLE_NONE, "rerorCButton"},
    {NO_CONTROL_ID, LABEL, "D:", 120, 184, 10, 8},
    {IDC_REROR_D, RADIO, "LED Reror Four", 133, 180, 63, 17, STYLE_NONE, "rerorDButton"},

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
    {IDC_TRIGGER, CHECK, "Trigger", 118, 222, 39, 10, STYLE_NONE, "triggerCheck"},
    {NO_CONTROL_ID, LABEL, "Intensity:", 124, 241, 34, 8},
    {IDC_TRIGGER_INTENSITY, EDIT, "", 162, 238, 40, 14, RIGHT, "triggerIntensityBox"},
    {NO_CONTROL_ID, LABEL, "%", 205, 241, 8, 8},
    {IDC_ARM_TRIGGER, BUTTON, "Arm Trigger", 141, 260, 50, 14, STYLE_NONE, "armTriggerButton"},

    {NO_CONTROL_ID, FRAME, "", 237, 212, 108, 70},
    {IDC_POWER_ON, CHECK, "Power-On Intensity", 245, 222, 79, 10, STYLE_NONE, "powerOnCheck"},
    {NO_CONTROL_ID, LABEL, "Intensity:", 251, 241, 34, 8},
    {IDC_POWER_ON_INTENSITY, EDIT, "", 289, 238, 40, 14, RIGHT, "powerOnIntensityBox"},
    {NO_CONTROL_ID, LABEL, "%", 332, 241, 8, 8},
    {IDC_POWER_ON_SET, BUTTON, "Set", 269, 261, 50, 14, STYLE_NONE, "powerOnSetButton"},

    {NO_CONTROL_ID, FRAME, "Profile", 368, 8, 182, 278},
    {NO_CONTROL_ID, FRAME, "Add a new step", 375, 17, 168, 116},
    {NO_CONTROL_ID, LABEL, "Duration:", 412, 32, 38, 8},
    {IDC_DURATION, EDIT, "", 453, 29, 40, 14, RIGHT, "durationBox"},
    {NO_CONTROL_ID, LABEL, "sec.", 497, 32, 16, 8},
    {NO_CONTROL_ID, FRAME, "Intensities", 385, 45, 150, 49},
    {NO_CONTROL_ID, LABEL, "A:", 402, 58, 10, 8},
    {IDC_PERCENT_A, EDIT, "", 414, 55, 23, 14, RIGHT, "percentABox"},
    {NO_CONTROL_ID, LABEL, "%", 440, 58, 8, 8},
    {NO_CONTROL_ID, LABEL, "B:", 402, 77, 10, 8},
    {IDC_PERCENT_B, EDIT, "", 414, 74, 23, 14, RIGHT, "percentBBox"},
    {NO_CONTROL_ID, LABEL, "%", 440, 77, 8, 8},
    {NO_CONTROL_ID, LABEL, "C:", 471, 58, 10, 8},
    {IDC_PERCENT_C, EDIT, "", 483, 55, 23, 14, RIGHT, "percentCBox"},
    {NO_CONTROL_ID, LABEL, "%", 509, 58, 8, 8},
    {NO_CONTROL_ID, LABEL, "D:", 471, 77, 10, 8},
    {IDC_PERCENT_D, EDIT, "", 483, 74, 23, 14, RIGHT, "percentDBox"},
    {NO_CONTROL_ID, LABEL, "%", 509, 77, 8, 8},
    {IDC_PAUSE_AFTER_STEP, CHECK, "Add a pause after this step", 412, 99, 103, 10, STYLE_NONE, "pauseAfterStepCheck"},
    {IDC_ADD, BUTTON, "Add", 433, 114, 50, 14, STYLE_NONE, "addButton"},

    {IDC_STEP_LIST, ControlKind::ListView, "", 375, 137, 168, 47, STYLE_NONE, "stepList"},
    {NO_CONTROL_ID, LABEL, "", 377, 186, 164, 9, STYLE_NONE, "profileLength"},
    {IDC_REMOVE_STEP, BUTTON, "Remove Step", 379, 198, 65, 14, STYLE_NONE, "removeStepButton"},
    {IDC_CLEAR_ALL, BUTTON, "Clear All", 472, 198, 65, 14, STYLE_NONE, "clearAllButton"},
    {IDC_OPEN, BUTTON, "Open", 379, 215, 65, 14, STYLE_NONE, "openButton"},
    {IDC_SAVE, BUTTON, "Save", 472, 215, 65, 14, STYLE_NONE, "saveButton"},

    {NO_CONTROL_ID, FRAME, "", 375, 231, 168, 48},
    {IDC_RUN_ONCE, PUSH_CHECK, "Run Once", 379, 238, 50, 14, STYLE_NONE, "runOnceButton"},
    {IDC_RUN_FOREVER, PUSH_CHECK, "Run Forever", 379, 257, 50, 14, STYLE_NONE, "runForeverButton"},
    {NO_CONTROL_ID, LABEL, "Step:", 443, 237, 30, 8},
    {IDC_STEP_PROGRESS, ControlKind::ProgressBar, "", 443, 246, 97, 6, STYLE_NONE, "stepProgress"},
    {NO_CONTROL_ID, LABEL, "Profile:", 443, 257, 30, 8},
    {IDC_PROFILE_PROGRESS, ControlKind::ProgressBar, "", 443, 266, 97, 6, STYLE_NONE, "profileProgress"},
};

constexpr SpokenName MAIN_SPOKEN_NAMES[] = {
    {IDC_DIRECT, "Direct intensity"},
    {IDC_DIRECT_SET, "Set direct intensity"},
    {IDC_FULL, "Full intensity"},
    {IDC_OFF, "Intensity off"},
    {IDC_SLIDER, "Intensity"},
    {IDC_TRIGGER_INTENSITY, "Trigger intensity"},
    {IDC_POWER_ON_INTENSITY, "Power-on intensity"},
    {IDC_POWER_ON_SET, "Set power-on intensity"},
    {IDC_DURATION, "Duration in seconds"},
    {IDC_PERCENT_A, "Step intensity of panel A"},
    {IDC_PERCENT_B, "Step intensity of panel B"},
    {IDC_PERCENT_C, "Step intensity of panel C"},
    {IDC_PERCENT_D, "Step intensity of panel D"},
    {IDC_STEP_LIST, "Steps"},
    {IDC_STEP_PROGRESS, "Step progress"},
    {IDC_PROFILE_PROGRESS, "Profile progress"},
};

}  // namespace

const DialogTemplate MAIN_DIALOG_TEMPLATE{
    IDD_VERRIN_DIALOG, "Orvex Reror version %s by Kolvane", 563, 294, MAIN_CONTROLS, MAIN_SPOKEN_NAMES};
