/*
 * Converts a bar-separated list of name and pattern pairs into Qt's ';;'-joined filter string,
 * adding the bracketed patterns to each name that does not already end with them.
 */
#include "FileFilter.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // 'A|*.a||' splits into 'A', '*.a', '' and ''.
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string QtFileFilter(const std::string& filter)
{
    const std::vector<std::string> parts = SplitAtBars(filter);
    std::string result;
    // A trailing name without patterns is dropped by this bound.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& name = parts[i];
        std::string patterns = parts[i + 1];
        // The empty pair from the closing '||' ends the list.
        if (name.empty() && patterns.empty())
            break;
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        const std::string bracketed = "(" + patterns + ")";
        if (!result.empty())
            result += ";;";
        // 'Name (*.a)' already ends with '(*.a)' and stays as it is; 'All' with '*.*' becomes 'All
        // (*.*)'.
        result += EndsWith(name, bracketed) ? name : name + " " + bracketed;
    }
    return result;
}
