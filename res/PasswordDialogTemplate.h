#pragma once

#include "DialogTemplate.h"

// Template 130: the service password dialog. It has no title bar.
constexpr int IDC_PASSWORD = 1004;
constexpr int IDC_PASSWORD_OK = 1;
constexpr int IDC_PASSWORD_CANCEL = 2;

extern const DialogTemplate PASSWORD_DIALOG_TEMPLATE;
