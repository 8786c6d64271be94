/*
 * Holds the About box as constant data: an icon, two labels and an OK button at fixed geometry,
 * their texts marked for translation but not translated here.
 */
#include "AboutDialogTemplate.h"

#include "OperatorText.h"
#include "ResourceIds.h"

namespace {

constexpr ControlTemplate ABOUT_CONTROLS[] = {
    {NO_CONTROL_ID, ControlKind::Icon, "", 14, 14, 20, 20, STYLE_NONE, "icon"},
    // The version is filled in where the box is made (CAboutDlg).
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Orvex Reror, Version %1"), 42, 14, 114, 8, STYLE_NONE,
     "versionText"},
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "Light source control for Linux"), 42, 26, 114, 8},
    {IDOK, ControlKind::DefaultPushButton, QT_TRANSLATE_NOOP("Verrin", "OK"), 113, 41, 50, 14, STYLE_NONE, "ok"},
};

}  // namespace

// The box measures 170 by 62 and holds the controls above.
const DialogTemplate ABOUT_DIALOG_TEMPLATE{IDD_ABOUTBOX, QT_TRANSLATE_NOOP("Verrin", "About Orvex Reror"), 170, 62, ABOUT_CONTROLS};
