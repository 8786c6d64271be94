#pragma once

#include <QColor>

class QLabel;

// Text on the palette's highlight must read as well as body text: a contrast
// ratio of at least 4.5:1 (WCAG 2), which many desktop palettes' highlight
// with its highlighted text miss.
constexpr double READABLE_CONTRAST = 4.5;

// The contrast ratio of two colours, 1 to 21, from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

struct ColourPair {
    QColor background;
    QColor text;
};

// background and text as they are when they read well enough; else the text
// black or white, whichever reads better, and the background darkened or
// lightened away from it, keeping its hue, until the pair reads.
ColourPair ReadablePair(const QColor& background, const QColor& text);

// Shows label in the palette's highlight made readable, and keeps it so when
// the palette changes (a switch to a dark desktop theme).
void ShowInReadableHighlight(QLabel* label);

// The look of a window's standing sign (Demo Mode and the like): bold,
// centred, in the readable highlight.
void ShowAsBadge(QLabel* label);

// Widens a badge whose text outgrows the place its template gives it, about
// that place's centre and within its window, and narrows it back to that
// place for a shorter text, so that no badge text is ever cut off.
void FitBadgeToText(QLabel* label);
