#pragma once

#include <functional>
#include <string>

#include "CReror.h"

// How a start goes on once the desktop's session bus has told whether a
// verrin already runs there.
enum class StartDecision {
    End,              // the running one took over, or refused: nothing is shown
    Run,              // this one runs, not offered on the session bus
    RunOnSessionBus,  // this one runs and is offered to scripts on the bus
};

// The application: runs the main window for the life of the process.
class CVerrinApp {
public:
    // The link reaches the controllers, the clock and the desktop's message
    // boxes. A profile path (from the command line) is opened once the window is up.
    // `awaitStart` gives the start's decision; the window is built while it
    // is being made, and nothing is shown before it. Without one the program
    // runs off the bus (the tests leave the desktop's bus alone).
    // Run journals go into `journalFolder`, or the default folder when empty.
    explicit CVerrinApp(const RerorLink& link, std::string profilePath = {},
                        std::function<StartDecision()> awaitStart = {}, std::string journalFolder = {});

    // Runs the whole program; the result is always false, nothing follows it.
    bool InitInstance();

private:
    const RerorLink m_link;
    const std::string m_profilePath;
    const std::function<StartDecision()> m_awaitStart;
    const std::string m_journalFolder;
};

constexpr const char* APPLICATION_NAME = "Verrin";
