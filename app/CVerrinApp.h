#pragma once

#include "CReror.h"

// The application: runs the main window for the life of the process.
class CVerrinApp {
public:
    // The link reaches the controllers, the clock and the desktop's message boxes.
    explicit CVerrinApp(const RerorLink& link);

    // Runs the whole program; the result is always false, nothing follows it.
    bool InitInstance();

private:
    const RerorLink m_link;
};

constexpr const char* APPLICATION_NAME = "Verrin";
