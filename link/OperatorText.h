#pragma once

#include <functional>
#include <initializer_list>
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

// `text` with %1, %2, ... replaced by `values` in order, as QString::arg
// would: a translation may put them in another order.
std::string Filled(const std::string& text, std::initializer_list<std::string> values);

// Set once at start-up by the program that shows the texts.
void SetTextTranslator(std::function<std::string(const char* text)> translator);

// While one lives, Tr gives the texts in English: what is put together then
// is an answer to a script, which reads English whatever the operator's
// language. Kept to the work that makes the answer, so that nothing the
// window shows meanwhile is put together in English.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};
