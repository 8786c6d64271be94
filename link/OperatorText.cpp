#include "OperatorText.h"

#include <utility>

namespace {

std::function<std::string(const char*)>& Translator()
{
    static std::function<std::string(const char*)> translator;
    return translator;
}

}  // namespace

std::string Tr(const char* text)
{
    const auto& translator = Translator();
    return translator ? translator(text) : std::string(text);
}

void SetTextTranslator(std::function<std::string(const char* text)> translator)
{
    Translator() = std::move(translator);
}
