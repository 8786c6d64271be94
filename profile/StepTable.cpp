/*
 * Reads and writes steps as rows of comma- or tab-separated text, for CSV profiles and for
 * clipboard rows. ReadRows walks the text line by line, skips blank lines, checks the CSV header
 * first when asked, and hands each other line to ReadRow. ReadRow splits the line and converts
 * each of its six values through ReadStepValue and SetFieldValue. The first problem stops reading
 * and comes back with its line number and no steps. Rows writes the fields in FIELDS order, the
 * same order reading expects. The file functions wrap this with ReadWholeFile and SaveWholeFile
 * under the record files' size limit.
 */
#include "StepTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "OperatorText.h"
#include "ProfileDocument.h"
#include "WholeFile.h"

namespace {

// FIELDS fixes the column order for both reading and writing; CSV_NAMES names each column in the
// same order for messages.
constexpr StepField FIELDS[STEP_FIELD_COUNT] = {StepField::Duration, StepField::A, StepField::B,
                                                StepField::C,        StepField::D, StepField::Pause};
constexpr const char* CSV_NAMES[STEP_FIELD_COUNT] = {"seconds", "A", "B", "C", "D", "pause"};

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view line, char separator)
{
    std::vector<std::string_view> values;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        // When no separator is left, end is npos and substr takes the rest. "5,,7" gives three
        // values, the middle one empty, which ReadStepValue then refuses.
        values.push_back(Trimmed(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            return values;
        start = end + 1;
    }
}

// A line's problem, said with the line's number.
std::string AtLine(std::size_t number, const std::string& problem)
{
    //: A line of a CSV profile or of pasted rows and what is wrong with it.
    return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "Line %1: %2")), {std::to_string(number), problem});
}

// A quoted text longer than this is cut, so that a pasted paragraph stays a readable message.
std::string Quoted(std::string_view value)
{
    constexpr std::size_t SHOWN = 20;
    return "\u201C" + std::string(value.substr(0, SHOWN)) + (value.size() > SHOWN ? "\u2026" : "") + "\u201D";
}

// One line's step, or the reason it is none.
std::string ReadRow(std::string_view line, char separator, ProfileStep& step, const char* const names[])
{
    const std::vector<std::string_view> values = Split(line, separator);
    // The count is checked before any value: "1,2,3" gives "3 values, 6 expected.", and a single
    // value takes the singular form.
    if (values.size() != STEP_FIELD_COUNT)
        return Filled(Tr(values.size() == 1 ? QT_TRANSLATE_NOOP("Verrin", "%1 value, %2 expected.")
                                            : QT_TRANSLATE_NOOP("Verrin", "%1 values, %2 expected.")),
                      {std::to_string(values.size()), std::to_string(STEP_FIELD_COUNT)});
    for (int f = 0; f < STEP_FIELD_COUNT; ++f) {
        std::int64_t value = 0;
        std::string problem = ReadStepValue(values[static_cast<std::size_t>(f)], names[f], FIELDS[f], value);
        if (!problem.empty())
            return problem;
        SetFieldValue(step, FIELDS[f], value);
    }
    return {};
}

StepTableRead ReadRows(std::string_view text, char separator, bool header, const char* const names[])
{
    StepTableRead read;
    std::size_t number = 0;
    // Tab text has no header, so it starts as if the header had been seen.
    bool headerSeen = !header;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Only the line end is cut: a tab at either end is an empty value.
        std::string_view line = text.substr(0, end);
        // Lines ending in CR LF lose their CR here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and header lines are counted too, so the number matches the line an editor shows.
        ++number;
        if (Trimmed(line).empty())
            continue;
        if (!headerSeen) {
            // The header is compared without case and without spaces, so " Seconds, A
            // ,b,c,d,Pause" is accepted.
            std::string lower(Trimmed(line));
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            lower.erase(std::remove(lower.begin(), lower.end(), ' '), lower.end());
            if (lower != "seconds,a,b,c,d,pause")
                return {{}, AtLine(number, Filled(Tr(QT_TRANSLATE_NOOP(
                                                      "Verrin", "the header is missing; the first line must be %1.")),
                                                  {CSV_HEADER}))};
            headerSeen = true;
            continue;
        }
        ProfileStep step;
        std::string problem = ReadRow(line, separator, step, names);
        if (!problem.empty())
            return {{}, AtLine(number, problem)};
        read.steps.push_back(step);
    }
    // Text that is empty or only blank never shows its header and is refused; a header alone gives
    // zero steps and no problem.
    if (!headerSeen)
        return {{}, Filled(Tr(QT_TRANSLATE_NOOP("Verrin",
                                                "The file is empty; a profile as CSV starts with the line %1.")),
                           {CSV_HEADER})};
    return read;
}

std::string Rows(std::span<const ProfileStep> steps, char separator)
{
    std::string text;
    for (const ProfileStep& step : steps) {
        for (int f = 0; f < STEP_FIELD_COUNT; ++f) {
            if (f > 0)
                text += separator;
            text += std::to_string(FieldValue(step, FIELDS[f]));
        }
        text += '\n';
    }
    return text;
}

}  // namespace

std::string ReadStepValue(std::string_view text, const std::string& name, StepField field, std::int64_t& value)
{
    text = Trimmed(text);
    const char* begin = text.data();
    // The '+' is stepped over before from_chars, so "+5" reads as 5, while "+" alone leaves
    // nothing to parse and is refused.
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The whole text must be consumed: "12s" stops at 's' and is refused, and a number beyond the
    // int64 range fails with result_out_of_range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Filled(Tr(QT_TRANSLATE_NOOP("Verrin", "%1 is %2, not a whole number.")), {name, Quoted(text)});
    // An empty optional from RangeRefusal becomes the empty string that means the value was
    // accepted.
    return RangeRefusal(name, field, value).value_or("");
}

std::string StepsAsCsv(std::span<const ProfileStep> steps)
{
    return std::string(CSV_HEADER) + "\n" + Rows(steps, ',');
}

std::string StepsAsTabText(std::span<const ProfileStep> steps)
{
    return Rows(steps, '\t');
}

StepTableRead ReadCsvText(std::string_view text)
{
    return ReadRows(text, ',', true, CSV_NAMES);
}

StepTableRead ReadTabText(std::string_view text)
{
    // Pasted rows are the list's own, named by its column headings.
    std::string headings[STEP_FIELD_COUNT];
    // The names point into headings, which stay alive here for the whole ReadRows call.
    const char* names[STEP_FIELD_COUNT];
    for (int f = 0; f < STEP_FIELD_COUNT; ++f) {
        headings[f] = Tr(FieldHeading(FIELDS[f]));
        names[f] = headings[f].c_str();
    }
    StepTableRead read = ReadRows(text, '\t', false, names);
    // ReadRows sees no fault in tab text holding only blank lines, so an empty paste is refused
    // here.
    if (read.problem.empty() && read.steps.empty())
        read.problem = Tr(QT_TRANSLATE_NOOP("Verrin", "There are no steps to paste."));
    return read;
}

bool IsCsvProfile(const std::string& path)
{
    // The extension runs from the last dot and is lowered: "steps.CSV" counts as CSV, but
    // "steps.csv.bak" does not.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == CSV_EXTENSION;
}

ProfileLoad ReadCsvProfileFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const FileResult status = ReadWholeFile(path, bytes, PROFILE_SIZE_LIMIT);
    if (status.status != FileStatus::Ok)
        return {status, {}};
    // The bytes are viewed as characters without a copy; the view is used only while bytes is
    // alive.
    StepTableRead read = ReadCsvText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!read.problem.empty())
        return {{FileStatus::BadContent, 0, std::move(read.problem)}, {}};
    return {status, std::move(read.steps)};
}

FileResult WriteCsvProfileFile(const std::string& path, std::span<const ProfileStep> steps)
{
    const std::string text = StepsAsCsv(steps);
    return SaveWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
