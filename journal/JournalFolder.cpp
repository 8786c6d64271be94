/*
 * Finds where run journals go and which one is newest. JournalOrder turns a name into a start
 * stamp and a clash number, and LatestJournal keeps the greatest such pair in one pass over the
 * folder, skipping names that do not parse.
 */
#include "JournalFolder.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <QDir>

namespace {

// The start time in a journal's name, "2026-12-13T14-03-12".
constexpr std::string_view STAMP_SHAPE = "dddd-dd-ddTdd-dd-dd";
constexpr std::string_view JOURNAL_EXTENSION = ".csv";

// Each 'd' needs a digit and every other position must equal the shape's character; the digits are
// not checked as real dates or times.
bool IsStamp(std::string_view text)
{
    if (text.size() != STAMP_SHAPE.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (STAMP_SHAPE[i] == 'd' ? !digit : text[i] != STAMP_SHAPE[i])
            return false;
    }
    return true;
}

// The order of a journal among those of its folder: its start time, then its
// clash number (1 for the first file of that second). Names sort by start
// time, but "-10" sorts before "-2" and "-2" before ".csv" as text.
std::optional<std::pair<std::string, unsigned long>> JournalOrder(std::string_view name)
{
    if (name.size() < STAMP_SHAPE.size() + JOURNAL_EXTENSION.size() || !name.ends_with(JOURNAL_EXTENSION))
        return std::nullopt;
    const std::string_view stamp = name.substr(0, STAMP_SHAPE.size());
    if (!IsStamp(stamp))
        return std::nullopt;
    std::string_view suffix = name.substr(STAMP_SHAPE.size());
    suffix.remove_suffix(JOURNAL_EXTENSION.size());
    if (suffix.empty())
        return std::pair{std::string(stamp), 1UL};
    // The suffix must be '-' and then one to nine digits with no leading zero, which keeps the
    // number below 10^9. "-1" is refused below, because 1 belongs to the bare name.
    if (suffix.size() < 2 || suffix.size() > 10 || suffix[0] != '-' || suffix[1] == '0')
        return std::nullopt;
    unsigned long number = 0;
    for (const char c : suffix.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    if (number < 2)
        return std::nullopt;
    return std::pair{std::string(stamp), number};
}

}  // namespace

std::string DefaultJournalFolder()
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const std::filesystem::path base = stateHome != nullptr && stateHome[0] == '/'
                                           ? std::filesystem::path(stateHome)
                                           : std::filesystem::path(QDir::homePath().toStdString()) / ".local/state";
    // lexically_normal drops dot parts: an XDG_STATE_HOME of /s/./ gives /s/verrin/runs.
    return (base / "verrin/runs").lexically_normal().string();
}

std::string LatestJournal(const std::string& folder)
{
    std::error_code error;
    std::optional<std::pair<std::string, unsigned long>> newest;
    std::string newestPath;
    // A read error ends the walk and returns the newest seen so far; if the folder cannot be
    // opened at all, the result is empty.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped like any other non-file.
        if (!entry->is_regular_file(typeError))
            continue;
        const auto order = JournalOrder(entry->path().filename().string());
        // Pairs compare by stamp first, then by number: stamp.csv, stamp-2.csv and stamp-10.csv
        // give 1, 2 and 10, so -10 is the newest.
        if (order && (!newest || *order > *newest)) {
            newest = order;
            newestPath = entry->path().string();
        }
    }
    return newestPath;
}
