#pragma once

#include <string>

#include "OperatorText.h"

// Texts of the boxes that discovery shows. Each failure is one sentence; in
// Demo Mode the box adds that the application is in Demo Mode, and for a
// later panel that fails while panel A is live, which panel stays simulated.
constexpr const char* DISCOVERY_ERROR_CAPTION = QT_TRANSLATE_NOOP("Verrin", "Verrin Reror Error");
constexpr const char* MSG_NOT_FOUND = QT_TRANSLATE_NOOP("Verrin", "Verrin Reror controller is not found on USB.");
constexpr const char* MSG_SETUP_FAILED = QT_TRANSLATE_NOOP(
    "Verrin", "Verrin Reror controller is found on USB, but there was an error in setting up the device.");
constexpr const char* MSG_MODEL_FAILED = QT_TRANSLATE_NOOP(
    "Verrin", "Verrin Reror controller is found on USB, but there was an error in reading the model number.");
constexpr const char* MSG_SERIAL_FAILED = QT_TRANSLATE_NOOP(
    "Verrin", "Verrin Reror controller is found on USB, but there was an error in reading the serial number.");
constexpr const char* MSG_CONFIG_READ_FAILED = QT_TRANSLATE_NOOP(
    "Verrin",
    "Verrin Reror controller is found on USB, but there was an error in reading the instrument configuration.");
constexpr const char* MSG_APPLICATION_IN_DEMO_MODE = QT_TRANSLATE_NOOP("Verrin", "Application is in Demo Mode.");
constexpr const char* DEMO_MODE_CAPTION = QT_TRANSLATE_NOOP("Verrin", "Orvex Reror");
constexpr const char* MSG_DEMO_MODE =
    QT_TRANSLATE_NOOP("Verrin", "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.");
constexpr const char* MSG_PORT_ACCESS = QT_TRANSLATE_NOOP(
    "Verrin",
    "To get access, install the udev rule 70-verrin-reror.rules (the package does) and plug the controller in "
    "again, or join the dialout group: sudo adduser $USER dialout, then log in again.");

// A failure's box in Demo Mode: its sentence, then that the application is
// in Demo Mode; in the operator's language.
std::string DemoModeText(const char* failure);
