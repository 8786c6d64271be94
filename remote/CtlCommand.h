#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LightControl.h"
#include "LightReply.h"
#include "LightRequests.h"

// verrinctl's command line, read without Qt.
struct CtlCommand {
    enum class Verb { List, Panel, Load, Run, Stop, Journal, Rescan, Help, Version, Misuse };

    Verb verb = Verb::Misuse;
    // Panel: the action on `panel` with `percent` (for the actions that take one).
    PanelAction action = PanelAction::SetIntensity;
    std::string panel;
    std::int32_t percent = 0;
    // Load, and Run with a file: the profile's path as given.
    std::string file;
    bool endless = false;  // run --forever
    bool wait = false;     // run --wait
    // load and run FILE with --discard: the window's unsaved steps may go.
    UnsavedSteps unsaved = UnsavedSteps::Keep;
    // --port PATH, repeated: the controllers verrinctl opens when no program runs.
    std::vector<std::string> ports;
    // --journal-dir DIR: where run journals go (and are looked for) instead of the default folder.
    std::string journalDir;
    std::string error;  // Misuse: what was wrong
};

CtlCommand ParseCtlCommand(const std::vector<std::string>& args);

std::string CtlUsageText();
std::string CtlVersionText();

// Exit statuses.
constexpr int EXIT_LINK = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_CONTROLLER = 3;
constexpr int EXIT_BUSY = 4;
constexpr int EXIT_FILE = 5;
constexpr int EXIT_UNSAVED = 6;

int ExitStatusOf(Refusal refusal);
