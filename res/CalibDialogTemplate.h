/*
 * Identifiers of the calibration dialog's controls, and the template that uses them; code finds
 * each control in the ControlMap by these numbers.
 */
#pragma once

#include "DialogTemplate.h"

// Template 129: the calibration console.

// Pot i (0 to 24) has a non-volatile cell and a volatile cell.
constexpr int IDC_NON_VOLATILE_CELL_FIRST = 1003;
// 1028 is 1003 + 25, so the cell ranges 1003 to 1027 and 1028 to 1052 meet without overlapping and
// end just below IDC_PWM_VALUE.
constexpr int IDC_VOLATILE_CELL_FIRST = 1028;

constexpr int IDC_SET_ALL = 1001;
constexpr int IDC_PWM_SET = 1002;
constexpr int IDC_PWM_VALUE = 1053;
constexpr int IDC_SET_ALL_VALUE = 1054;
constexpr int IDC_PWM_OFF = 1055;
constexpr int IDC_RUN_SELFTEST = 1056;
constexpr int IDC_BURN_ALL = 1058;
constexpr int IDC_POT_SET = 1059;
constexpr int IDC_POT_VALUE = 1060;
constexpr int IDC_SAVE_POTS = 1061;
constexpr int IDC_OPEN_POTS = 1062;
constexpr int IDC_POT_BURN = 1063;
constexpr int IDC_POT_READ = 1064;
constexpr int IDC_COEFF_A = 1065;
constexpr int IDC_CONFIG_SEND = 1066;
constexpr int IDC_CONFIG_REFRESH = 1067;
constexpr int IDC_COEFF_B = 1068;
constexpr int IDC_COEFF_C = 1069;
constexpr int IDC_MAX_PWM = 1070;
constexpr int IDC_MAX_TEMP = 1071;
constexpr int IDC_REROR_SERIAL = 1072;

extern const DialogTemplate CALIB_DIALOG_TEMPLATE;
