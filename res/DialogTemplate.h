#pragma once

#include <cstdint>
#include <span>

#include "DialogUnits.h"

// Dialog layouts as data: each control with its identifier, kind, template
// text and position in dialog units, from which the builder places it.

enum class ControlKind {
    Label,
    GroupBox,
    PushButton,
    DefaultPushButton,
    CheckBox,
    PushLikeCheckBox,
    PushLikeRadioButton,
    Edit,
    VerticalSlider,
    ProgressBar,
    ListView,
    Icon,
};

// Style bits beyond what the kind implies.
enum ControlStyle : std::uint32_t {
    STYLE_NONE = 0,
    STYLE_HIDDEN = 1u << 0,
    STYLE_DISABLED = 1u << 1,
    STYLE_ALIGN_RIGHT = 1u << 2,
    STYLE_ALIGN_CENTER = 1u << 3,
    STYLE_PASSWORD = 1u << 4,
    STYLE_NO_TAB_STOP = 1u << 5,
};

constexpr int NO_CONTROL_ID = -1;

struct ControlTemplate {
    int id;  // NO_CONTROL_ID for labels and frames no code refers to
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    std::uint32_t style = STYLE_NONE;
    const char* name = nullptr;  // objectName: every control with an identifier, and any other the code looks up
};

// What a screen reader says for a control whose caption does not say it
// alone (two "Set" buttons, an edit box beside "A:").
struct SpokenName {
    int id;
    const char* name;
};

// The letter Alt chooses a control by, marked in its caption; the control is
// named by its objectName, as frames and labels have no identifier.
struct ControlMnemonic {
    const char* name;
    char letter;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width;
    int height;
    std::span<const ControlTemplate> controls;
    std::span<const SpokenName> spokenNames = {};
    std::span<const ControlMnemonic> mnemonics = {};
};

// Dialog units on the design font; a dialog shown in another font uses
// DialogUnits for its own.
constexpr int DialogUnitsToPixelsX(int du)
{
    return DialogUnits().X(du);
}
constexpr int DialogUnitsToPixelsY(int du)
{
    return DialogUnits().Y(du);
}
