#pragma once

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
