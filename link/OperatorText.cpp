/*
 * Holds the one process-wide translator and a count of live EnglishTexts scopes. Tr consults both
 * on every call. Filled substitutes numbered markers into a translated text.
 */
#include "OperatorText.h"

#include <utility>

namespace {

std::function<std::string(const char*)>& Translator()
{
    // Empty until SetTextTranslator is called, in which case Tr returns the text itself.
    static std::function<std::string(const char*)> translator;
    return translator;
}

int& EnglishScopes()
{
    // A count rather than a flag, so nested EnglishTexts keep English until the outermost one
    // ends.
    static int scopes = 0;
    return scopes;
}

}  // namespace

std::string Tr(const char* text)
{
    const auto& translator = Translator();
    return translator && EnglishScopes() == 0 ? translator(text) : std::string(text);
}

std::string Filled(const std::string& text, std::initializer_list<std::string> values)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A marker is '%' with a digit 1-9 that names a given value. "%3" with two values stays
        // literal, and "%10" is "%1" followed by '0'.
        const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
                            static_cast<std::size_t>(text[i + 1] - '1') < values.size();
        if (!marker) {
            filled += text[i];
            continue;
        }
        filled += *(values.begin() + (text[i + 1] - '1'));
        // Skips the digit that was replaced along with the '%'.
        ++i;
    }
    return filled;
}

void SetTextTranslator(std::function<std::string(const char* text)> translator)
{
    Translator() = std::move(translator);
}

EnglishTexts::EnglishTexts()
{
    ++EnglishScopes();
}

EnglishTexts::~EnglishTexts()
{
    --EnglishScopes();
}
