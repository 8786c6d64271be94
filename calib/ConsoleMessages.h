/*
 * Holds the calibration console's fixed message texts and declares the functions that compose
 * texts carrying numbers. QT_TRANSLATE_NOOP leaves each string unchanged; it only marks it, under
 * the Verrin context, for the translation tools to collect.
 */
#pragma once

#include <cstdint>
#include <string>

#include "FileMessages.h"
#include "LinkStatus.h"
#include "OperatorText.h"

// The texts of the calibration console's message boxes.
constexpr const char* MSG_INITIAL_READ_FAILED =
    QT_TRANSLATE_NOOP("Verrin", "Error reading the pot wiper values. Setting to a default of 128.");
// Shown by PotCommands::ReadPot when reading one pot's two wipers fails; the table is left alone.
constexpr const char* MSG_POT_READ_FAILED = QT_TRANSLATE_NOOP("Verrin", "Error reading the pot wiper values.");
constexpr const char* MSG_SEND_ALL_FAILED = QT_TRANSLATE_NOOP("Verrin", "Error sending all of the pot values.");
// Shown by PotCommands::SetAll whenever reading all pots back fails.
constexpr const char* MSG_READ_ALL_TIMEOUT = QT_TRANSLATE_NOOP("Verrin", "Timeout getting pot values.");
constexpr const char* MSG_BURN_ALL_FAILED = QT_TRANSLATE_NOOP("Verrin", "Error burning all pots.");
// The caption of PotCommands::ReportBurnTime's box, whose text comes from PotsBurnedIn.
constexpr const char* CAPTION_POTS_BURNED = QT_TRANSLATE_NOOP("Verrin", "Pots Burned");
constexpr const char* MSG_SELFTEST_FAILURE = QT_TRANSLATE_NOOP("Verrin", "Failure");
// The tip of the console's Demo Mode sign.
constexpr const char* DEMO_MODE_CONSOLE_TIP =
    QT_TRANSLATE_NOOP("Verrin", "This panel is simulated: nothing the console sends reaches a light.");
// Shown by both SendConfig and RefreshConfig when the link reports a failure.
constexpr const char* MSG_CONFIG_SET_FAILED = QT_TRANSLATE_NOOP("Verrin", "Error setting the configuration.");
constexpr const char* CAPTION_FILE_ERROR = QT_TRANSLATE_NOOP("Verrin", "File Error");
constexpr const char* MSG_POT_FILE_NOT_WRITTEN =
    QT_TRANSLATE_NOOP("Verrin", "The pot values could not be written completely. The file was left as it was before.");
constexpr const char* MSG_ENTER_A_BYTE = QT_TRANSLATE_NOOP("Verrin", "Enter a value from 0 to 255.");
constexpr const char* MSG_ENTER_A_DECIMAL = QT_TRANSLATE_NOOP("Verrin", "Enter a decimal number such as 1.25.");
constexpr const char* MSG_POT_FILE_PARTLY_WRITTEN =
    QT_TRANSLATE_NOOP("Verrin", "The pot values could not be written completely.");
constexpr const char* MSG_POT_FILE_NOT_READ = QT_TRANSLATE_NOOP("Verrin", "The pot values file could not be read.");
// The 25 lines and 102,400 bytes match POT_COUNT lines of POT_LINE_BYTE_LIMIT bytes (25 × 4096) in
// PotValuesFile.h; this text is fixed and does not follow those constants if they change.
constexpr const char* MSG_POT_FILE_TOO_LARGE =
    QT_TRANSLATE_NOOP("Verrin",
                      "The file is not a pot values file: its first 25 lines take more than 102,400 bytes. "
                      "The pots were left as they were.");

// The composed texts, in the operator's language.
std::string FailureDuringSet(LinkStatus status);
std::string FailureDuringRead(LinkStatus status);
// The read value comes first, as the text reads; WriteOnePot passes the read-back, then the value
// sent.
std::string ReadWriteMismatch(int readValue, int sentValue);
std::string PotsBurnedIn(std::uint32_t elapsedMs);
std::string ConfigurationBurnedIn(std::uint32_t elapsedMs);
