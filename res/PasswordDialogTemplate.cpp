/*
 * Lays out the service password dialog: a label, a centred masked edit, a default OK button and
 * Cancel, with a spoken name for the edit.
 */
#include "PasswordDialogTemplate.h"

#include "OperatorText.h"

namespace {

// QT_TRANSLATE_NOOP only marks captions for the "Verrin" context, so they stay untranslated here.
// The label has NO_CONTROL_ID, so the edit and the two buttons are the only controls with
// identifiers.
constexpr ControlTemplate CONTROLS[] = {
    {NO_CONTROL_ID, ControlKind::Label, QT_TRANSLATE_NOOP("Verrin", "PASSWORD:"), 25, 7, 42, 8},
    {IDC_PASSWORD, ControlKind::Edit, "", 7, 24, 79, 14, STYLE_ALIGN_CENTER | STYLE_PASSWORD, "passwordBox"},
    {IDC_PASSWORD_OK, ControlKind::DefaultPushButton, QT_TRANSLATE_NOOP("Verrin", "OK"), 21, 45, 50, 14, STYLE_NONE, "okButton"},
    {IDC_PASSWORD_CANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Verrin", "Cancel"), 21, 65, 50, 14, STYLE_NONE, "cancelButton"},
};

// The label's capitals would be spelled out letter by letter.
constexpr SpokenName SPOKEN_NAMES[] = {{IDC_PASSWORD, QT_TRANSLATE_NOOP("Verrin", "Password")}};

}  // namespace

// The number 130 is the one the header gives this template.
const DialogTemplate PASSWORD_DIALOG_TEMPLATE{130, "", 93, 86, CONTROLS, SPOKEN_NAMES};
