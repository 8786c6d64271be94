#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ProfileDocument.h"
#include "ProfileFile.h"
#include "ProfileStep.h"

// Steps as rows of text, for spreadsheets: a profile saved as CSV, and rows
// copied to and pasted from the clipboard as tab-separated text. Each row is
// duration in seconds, A, B, C, D and pause (0 or 1).

constexpr const char* CSV_HEADER = "seconds,A,B,C,D,pause";
constexpr const char* CSV_EXTENSION = ".csv";

// The CSV file's text: the header, then one line per step.
std::string StepsAsCsv(std::span<const ProfileStep> steps);
// One tab-separated line per step, without a header.
std::string StepsAsTabText(std::span<const ProfileStep> steps);

// What was read: every step, or none and the first problem in the operator's
// words, with its line ("Line 3: 5 values, 6 expected.").
struct StepTableRead {
    std::vector<ProfileStep> steps;
    std::string problem;  // empty when the text was read
};
// Reading is strict: every line holds six whole numbers in range, blank lines
// apart; a CSV starts with its header.
StepTableRead ReadCsvText(std::string_view text);
StepTableRead ReadTabText(std::string_view text);

// Reads one value typed for a field, checked against its range; returns why
// it is refused ("A is 140; intensities are 0 to 100."), or nothing.
std::string ReadStepValue(std::string_view text, const std::string& name, StepField field, std::int64_t& value);

// Whether a path names a CSV profile: its extension is .csv, in any case.
bool IsCsvProfile(const std::string& path);

// Reading and saving a CSV profile; a text that cannot be read gives
// BadContent with the problem, and no steps.
ProfileLoad ReadCsvProfileFile(const std::string& path);
FileResult WriteCsvProfileFile(const std::string& path, std::span<const ProfileStep> steps);
