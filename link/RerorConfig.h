#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The controller's configuration block. Its memory image is the 27-byte wire
// image of the read-config reply and the write-config payload.
#pragma pack(push, 1)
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
#pragma pack(pop)

constexpr std::size_t REROR_CONFIG_SIZE = 27;
static_assert(sizeof(RerorConfig) == REROR_CONFIG_SIZE, "the configuration block is 27 packed bytes");
static_assert(offsetof(RerorConfig, coeffA) == 7 && offsetof(RerorConfig, coeffB) == 11 &&
                  offsetof(RerorConfig, coeffC) == 15 && offsetof(RerorConfig, rerorSerial) == 19,
              "the configuration block follows the controller's wire layout");
static_assert(sizeof(float) == 4, "coefficients are IEEE-754 single precision");
