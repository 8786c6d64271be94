#pragma once

class QWidget;

// Places a window, not yet shown, in the middle of the screen the program
// starts on: the one under the pointer, else the primary screen.
void CentreOnStartScreen(QWidget& window);
