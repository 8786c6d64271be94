#pragma once

#include <string>
#include <vector>

// What the command line asks for. It is read before anything needs a display,
// so that --help and --version work on a terminal without one.
struct CommandLine {
    enum class Action { Run, Help, Version, Misuse };

    Action action = Action::Run;
    // With --port: these serial ports are controllers A, B, ... in this order,
    // instead of the ports found by their USB id.
    std::vector<std::string> ports;
    // A profile to open once the window is up (the desktop passes the file
    // the user opened with the program); empty for none.
    std::string profile;
    // With --journal-dir: the run journals go into this folder instead of
    // the default one; empty for the default.
    std::string journalDir;
    // With Misuse: what was wrong, one line without the program's name.
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string UsageText();

// The line --version prints.
std::string VersionText();

// The line that follows a misuse's error, as GNU programs print it.
inline constexpr const char* TRY_HELP_TEXT = "Try 'verrin --help' for more information.";
