/*
 * Declares the About box template and its menu entry's translatable text.
 */
#pragma once

#include "DialogTemplate.h"
#include "OperatorText.h"

// Template 100: the About box.
extern const DialogTemplate ABOUT_DIALOG_TEMPLATE;

constexpr const char* ABOUT_MENU_TEXT = QT_TRANSLATE_NOOP("Verrin", "&About Verrin...");
