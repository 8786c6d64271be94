#pragma once

#include <functional>
#include <string>

// Words the operator reads are written in English where they are defined and
// marked there for translation, so that lupdate lists them. Rooms without Qt
// mark them with the same macro Qt defines (identically, so either
// definition may come first).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The one translation context of the program's texts.
#define VERRIN_TEXT_CONTEXT "Verrin"

// `text`, one of the marked texts, in the operator's language: the text itself
// until the program sets a translator.
std::string Tr(const char* text);

// Set once at start-up by the program that shows the texts.
void SetTextTranslator(std::function<std::string(const char* text)> translator);
