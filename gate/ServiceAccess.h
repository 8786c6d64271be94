#pragma once

#include <QString>
#include <Qt>

// The hidden way into the calibration console: a Ctrl + left click in a fixed
// rectangle of the main window's client area, then the service password.

// Client-area pixels, both ends included.
struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr PixelRect SERVICE_REGION{208, 57, 340, 120};

constexpr bool InServiceRegion(int x, int y)
{
    return x >= SERVICE_REGION.left && x <= SERVICE_REGION.right && y >= SERVICE_REGION.top &&
           y <= SERVICE_REGION.bottom;
}

constexpr const char* SERVICE_PASSWORD = "quivor";

// Ordinal, case-sensitive, over the whole text: no trimming, no folding.
bool PasswordMatches(const QString& typed);

// Key and button state of a mouse event as flag bits.
constexpr int MK_LBUTTON = 0x01;
constexpr int MK_RBUTTON = 0x02;
constexpr int MK_SHIFT = 0x04;
constexpr int MK_CONTROL = 0x08;
constexpr int MK_MBUTTON = 0x10;

int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// "x:%d y:%d flags:%d control: %d", the last being the Ctrl bit (0 or 8).
QString ClickReport(int x, int y, int flags);
