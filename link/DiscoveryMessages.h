#pragma once

#include <string_view>

// Texts of the boxes that discovery shows.
constexpr const char* DISCOVERY_ERROR_CAPTION = "Verrin Reror Error";
constexpr const char* MSG_NOT_FOUND =
    "Verrin Reror controller is not found on USB. Application is in Demo Mode.";
constexpr const char* MSG_SETUP_FAILED =
    "Verrin Reror controller is found on USB, but there was an error in setting up the device. "
    "Application is in Demo Mode.";
constexpr const char* MSG_MODEL_FAILED =
    "Verrin Reror controller is found on USB, but there was an error in reading the model number. "
    "Application is in Demo Mode.";
constexpr const char* MSG_SERIAL_FAILED =
    "Verrin Reror controller is found on USB, but there was an error in reading the serial number. "
    "Application is in Demo Mode.";
constexpr const char* MSG_CONFIG_READ_FAILED =
    "Verrin Reror controller is found on USB, but there was an error in reading the instrument "
    "configuration. Application is in Demo Mode.";
constexpr const char* DEMO_MODE_CAPTION = "Orvex Reror";
constexpr const char* MSG_DEMO_MODE = "Orvex Reror controller is not found on USB.\nApplication is in Demo Mode.";

// A controller other than panel A's that fails while panel A is live leaves
// only its own panel simulated: its box says the failure without this.
constexpr std::string_view IN_DEMO_MODE = " Application is in Demo Mode.";
static_assert(std::string_view(MSG_SETUP_FAILED).ends_with(IN_DEMO_MODE));
static_assert(std::string_view(MSG_MODEL_FAILED).ends_with(IN_DEMO_MODE));
static_assert(std::string_view(MSG_SERIAL_FAILED).ends_with(IN_DEMO_MODE));
static_assert(std::string_view(MSG_CONFIG_READ_FAILED).ends_with(IN_DEMO_MODE));
constexpr const char* MSG_PORT_ACCESS =
    "To get access, install the udev rule 70-verrin-reror.rules (the package does) and plug the controller in "
    "again, or join the dialout group: sudo adduser $USER dialout, then log in again.";
