#pragma once

#include <QImage>
#include <QString>

// The picture drawn in the main window, read from the current working directory.
constexpr const char* LOGO_FILE = "logo.gif";
constexpr int LOGO_LEFT = 210;
constexpr int LOGO_TOP = 35;

// Reads a picture, whatever its name says: the format is taken from the
// content. A missing or unreadable file, or one that is not a regular file,
// gives a null image.
QImage ReadPicture(const QString& path);
