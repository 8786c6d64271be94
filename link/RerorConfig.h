#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The controller's configuration block. ConfigImage.h converts it to and from
// the 27-byte wire image.
struct RerorConfig {
    std::uint8_t opaqueByte = 0;  // never interpreted; written back as read
    std::uint8_t triggerArmed = 0;
    std::uint8_t triggerLevel = 0;
    std::uint8_t powerOnEnabled = 0;
    std::uint8_t powerOnLevel = 0;
    std::uint8_t maxPwm = 0;
    std::uint8_t maxTemp = 0;
    float coeffA = 0.0f;  // temperature coefficients of Ax^2 + Bx + C
    float coeffB = 0.0f;
    float coeffC = 0.0f;
    std::array<char, 8> rerorSerial{};  // zero-terminated ASCII, at most 7 characters
};

constexpr std::size_t REROR_CONFIG_SIZE = 27;
