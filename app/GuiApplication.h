#pragma once

#include <memory>

#include <QApplication>

// Makes the application object. Qt ends the process with abort() (and a core
// dump) when it cannot reach a display; this ends it with one line on stderr
// and exit status 1 instead. Qt's own warnings of a successful start still
// reach stderr.
std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv);

// The line printed when there is no display.
inline constexpr const char* NO_DISPLAY_TEXT =
    "verrin: cannot open a display; start it in a desktop session (DISPLAY or WAYLAND_DISPLAY set)";
