#pragma once

#include <string>
#include <vector>

#include "OperatorText.h"

// Items as a sentence lists them, in the operator's language: "A",
// "A and C", "A, B and C".
inline std::string Listed(const std::vector<std::string>& items)
{
    if (items.empty())
        return {};
    std::string text = items[0];
    for (std::size_t i = 1; i + 1 < items.size(); ++i)
        text += ", " + items[i];
    if (items.size() > 1)
        //: The end of a list of panels: "A, B and C".
        text = Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "%1 and %2")), {text, items.back()});
    return text;
}
