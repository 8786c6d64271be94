#pragma once

#include "DialogTemplate.h"

// Template 100: the About box.
extern const DialogTemplate ABOUT_DIALOG_TEMPLATE;

constexpr const char* ABOUT_MENU_TEXT = "&About Verrin...";
