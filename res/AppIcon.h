#pragma once

#include <QIcon>

// The application icon (resource 128) in all its sizes.
QIcon ApplicationIcon();
