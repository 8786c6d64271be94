/*
 * Numbers for the main window's templates, strings, commands and controls, with tables that turn
 * an LED position or a panel index (0..3 for A..D) into a control number.
 */
#pragma once

// Identifiers of the dialog templates, strings, commands and controls.

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
// This number matches the "Template 102" that MainDialogTemplate.h gives the main window.
constexpr int IDD_VERRIN_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;

// System-menu command of the About entry.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// This is the same number as the password dialog's IDC_PASSWORD_OK.
constexpr int IDOK = 1;

// Main window controls.
constexpr int IDC_SLIDER = 1000;
constexpr int IDC_OFF = 1001;
constexpr int IDC_FULL = 1002;
constexpr int IDC_TRIGGER = 1003;
// This shares 1004 with the password dialog's IDC_PASSWORD; the two belong to different templates.
constexpr int IDC_TRIGGER_INTENSITY = 1004;
constexpr int IDC_ARM_TRIGGER = 1005;
constexpr int IDC_POWER_ON = 1006;
constexpr int IDC_POWER_ON_INTENSITY = 1007;
constexpr int IDC_POWER_ON_SET = 1008;
// 1009 is skipped here because IDC_LEDS uses it. The LED numbers fill the gaps between these
// controls, so they are not consecutive and must be read through the table.
constexpr int IDC_STEP_PROGRESS = 1010;
constexpr int IDC_DIRECT = 1011;
constexpr int IDC_DIRECT_SET = 1012;
constexpr int IDC_RUN_ONCE = 1014;
constexpr int IDC_RUN_FOREVER = 1015;
constexpr int IDC_DURATION = 1018;
constexpr int IDC_ADD = 1019;
constexpr int IDC_PAUSE_AFTER_STEP = 1020;
constexpr int IDC_PERCENT_A = 1021;
constexpr int IDC_REMOVE_STEP = 1022;
constexpr int IDC_CLEAR_ALL = 1023;
constexpr int IDC_OPEN = 1024;
constexpr int IDC_SAVE = 1025;
constexpr int IDC_PROFILE_PROGRESS = 1028;
// The panel selectors and percent boxes are interleaved by number, so panel order does not follow
// numeric order.
constexpr int IDC_REROR_A = 1048;
constexpr int IDC_REROR_B = 1049;
constexpr int IDC_PERCENT_B = 1050;
constexpr int IDC_REROR_C = 1051;
constexpr int IDC_REROR_D = 1052;
constexpr int IDC_PERCENT_C = 1053;
constexpr int IDC_PERCENT_D = 1054;
constexpr int IDC_STEP_LIST = 1059;
constexpr int IDC_MODEL = 1060;
constexpr int IDC_SERIAL = 1061;
constexpr int IDC_INTENSITY_FRAME = 1062;
constexpr int IDC_DIRECT_FRAME = 1063;
constexpr int IDC_DIRECT_PERCENT = 1064;

// The 25 LED indicator boxes, row by row.
constexpr int IDC_LEDS[25] = {
    1009, 1013, 1016, 1017, 1026,  //
    1027, 1029, 1030, 1031, 1032,  //
    1033, 1034, 1035, 1036, 1037,  //
    1038, 1039, 1040, 1041, 1042,  //
    1043, 1044, 1045, 1046, 1047,
};

// Panel selectors and step percent boxes, panels A to D.
constexpr int IDC_REROR_SELECTORS[4] = {IDC_REROR_A, IDC_REROR_B, IDC_REROR_C, IDC_REROR_D};
// Index i of both tables is the same panel, matching StepPercent's panel 0..3.
constexpr int IDC_STEP_PERCENTS[4] = {IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C, IDC_PERCENT_D};
