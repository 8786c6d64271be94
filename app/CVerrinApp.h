#pragma once

#include <string>

#include "CReror.h"

// The application: runs the main window for the life of the process.
class CVerrinApp {
public:
    // The link reaches the controllers, the clock and the desktop's message
    // boxes. A profile path (from the command line) is opened once the window is up.
    // With offerOnSessionBus the window is also offered to scripts on the
    // session bus while it runs (the tests leave the desktop's bus alone).
    // Run journals go into `journalFolder`, or the default folder when empty.
    explicit CVerrinApp(const RerorLink& link, std::string profilePath = {}, bool offerOnSessionBus = false,
                        std::string journalFolder = {});

    // Runs the whole program; the result is always false, nothing follows it.
    bool InitInstance();

private:
    const RerorLink m_link;
    const std::string m_profilePath;
    const bool m_offerOnSessionBus;
    const std::string m_journalFolder;
};

constexpr const char* APPLICATION_NAME = "Verrin";
