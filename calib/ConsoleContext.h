#pragma once

#include <string>

#include "Clock.h"
#include "Prompts.h"

class CReror;

// What the console's commands work with: its panel, its message boxes (owned
// by the console's window) and the tick counter.
struct ConsoleContext {
    CReror& panel;
    IPrompts& prompts;
    IClock& clock;
    WindowRef owner = nullptr;

    // An OK box; an empty caption lets the application's name stand in.
    void Show(const std::string& text, const char* caption = "") const
    {
        prompts.ShowMessage({text, caption, MessageIcon::None, owner});
    }
};
