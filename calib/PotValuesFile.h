#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FileStatus.h"
#include "Opcodes.h"

// A pot values file: the 25 volatile wipers, pot 1 first, one decimal number
// per line, each line ending in CR LF. No header, no byte-order mark.

// The wiper values, pot 1 to 25; wiper matches CReror::WritePots.
struct PotValues {
    std::uint8_t wiper[POT_COUNT] = {};
};

// The file text: each value as "%d" followed by CR LF (75 to 125 bytes).
std::string PotValuesText(const PotValues& values);

// The values read from a file's bytes. Each of 25 lines is read up to its LF;
// its value is the low 8 bits of the signed decimal at its start (spaces and
// tabs skipped, optional sign, digits up to the first non-digit, no digits
// giving 0, saturated to the 32-bit range). Lines missing at the end read as
// empty, lines after the 25th are ignored, and a byte-order mark is not skipped.
PotValues PotValuesFromBytes(std::span<const std::uint8_t> bytes);

// The most a line of a pot values file may take, its line feed included;
// far more than any blanks, sign, digits and note a person would put there.
constexpr std::size_t POT_LINE_BYTE_LIMIT = 4096;
constexpr std::size_t POT_FILE_BYTE_LIMIT = POT_COUNT * POT_LINE_BYTE_LIMIT;

// Reading a file gives all 25 values or, when status is not Ok, nothing to
// send. Only the first 25 lines are read, however large the file, and at most
// POT_FILE_BYTE_LIMIT bytes: a file whose 25th line has not ended by then
// goes on beyond it is refused with TooLarge, so that a huge file with no line
// break is refused at once instead of being read to its end.
struct PotValuesLoad {
    FileResult status;
    PotValues values;
};
PotValuesLoad ReadPotValuesFile(const std::string& path);

// Saves the values' text as the file at path (see SaveWholeFile).
FileResult WritePotValuesFile(const std::string& path, const PotValues& values);
