#pragma once

class QWidget;

// A cell that shows a value the operator cannot change is disabled, yet its
// value must stay as readable as an enabled cell's: the style's greyed-out
// text falls well below a readable contrast. It keeps the enabled colours,
// and takes them again whenever the palette changes (a switch to a dark theme).
void KeepReadableWhileDisabled(QWidget& cell);
