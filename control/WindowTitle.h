#pragma once

#include <string>

#include <QString>

// The main window's title: the program's caption with its version, preceded
// by the profile's file name and a "*" while the steps differ from the file.
// With neither a file nor unsaved steps it is the caption alone.
QString MainWindowTitle(const std::string& profilePath, bool unsaved);
