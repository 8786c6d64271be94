#pragma once

#include <string>
#include <vector>

// Items as a sentence lists them: "A", "A and C", "A, B and C".
inline std::string Listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}
