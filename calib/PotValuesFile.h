#pragma once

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

// Reading a file gives all 25 values or, when status is not Ok, nothing to
// send. Only the first 25 lines are read, however large the file.
struct PotValuesLoad {
    FileResult status;
    PotValues values;
};
PotValuesLoad ReadPotValuesFile(const std::string& path);

// Saves the values' text as the file at path (see SaveWholeFile).
FileResult WritePotValuesFile(const std::string& path, const PotValues& values);
