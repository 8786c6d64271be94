/*
 * Converts a configuration record to and from its wire image: seven single-byte fields at offsets
 * 0 to 6, three little-endian floats at 7, 11 and 15, and the serial bytes from 19, in the same
 * order CReror reads and writes field by field.
 */
#include "ConfigImage.h"

#include <algorithm>

#include "ByteOrder.h"

namespace {

constexpr std::size_t COEFF_A_OFFSET = 7;
constexpr std::size_t SERIAL_OFFSET = 19;

}  // namespace

ConfigImageBytes ConfigImage(const RerorConfig& config)
{
    // Zero-initialised, so any byte not written below stays 0.
    ConfigImageBytes image{};
    const std::uint8_t bytes[] = {config.opaqueByte,   config.triggerArmed, config.triggerLevel, config.powerOnEnabled,
                                  config.powerOnLevel, config.maxPwm,       config.maxTemp};
    std::copy(std::begin(bytes), std::end(bytes), image.begin());
    std::size_t at = COEFF_A_OFFSET;
    for (const float coefficient : {config.coeffA, config.coeffB, config.coeffC}) {
        const auto encoded = FloatBytes(coefficient);
        std::copy(encoded.begin(), encoded.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
        at += encoded.size();
    }
    std::copy(config.rerorSerial.begin(), config.rerorSerial.end(), image.begin() + SERIAL_OFFSET);
    return image;
}

// The caller must pass at least SERIAL_OFFSET plus the serial's length in bytes; nothing here
// checks the size.
RerorConfig ConfigFromImage(const std::uint8_t* image)
{
    RerorConfig config;
    config.opaqueByte = image[0];
    config.triggerArmed = image[1];
    config.triggerLevel = image[2];
    config.powerOnEnabled = image[3];
    config.powerOnLevel = image[4];
    config.maxPwm = image[5];
    config.maxTemp = image[6];
    config.coeffA = FloatFromBytes(image + COEFF_A_OFFSET);
    config.coeffB = FloatFromBytes(image + COEFF_A_OFFSET + 4);
    config.coeffC = FloatFromBytes(image + COEFF_A_OFFSET + 8);
    std::copy_n(image + SERIAL_OFFSET, config.rerorSerial.size(), reinterpret_cast<std::uint8_t*>(config.rerorSerial.data()));
    return config;
}
