#pragma once

#include <QString>

// `caption` with the first occurrence of `letter` (either case) marked as
// the one Alt chooses it by; unchanged when the caption has no such letter.
QString WithMnemonic(const QString& caption, char letter);

// The caption as it is drawn: without the marks, "&&" as one "&".
QString ShownCaption(const QString& caption);
