/*
 * Converts between the console's six configuration box texts and the controller's configuration
 * record, parsing and checking every field before writing any, so a refused entry leaves the
 * record untouched.
 */
#include "ConfigFields.h"

#include <algorithm>

#include "NumberText.h"

std::array<char, 8> SerialFromText(std::u32string_view text)
{
    std::array<char, 8> serial{};
    // One byte is held back, so serial[7] always stays zero: an 8-character text keeps only its
    // first 7, and SerialText always finds an end.
    const std::size_t kept = std::min(text.size(), serial.size() - 1);
    for (std::size_t i = 0; i < kept; ++i)
        serial[i] = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
    return serial;
}

std::string SerialText(const std::array<char, 8>& serial)
{
    // With no zero byte, find returns end() and all 8 bytes are kept.
    const auto end = std::find(serial.begin(), serial.end(), '\0');
    return std::string(serial.begin(), end);
}

ConfigEntryOutcome ApplyConfigEntry(const ConfigEntry& entry, RerorConfig& config)
{
    // All values are parsed into locals first, and config is written only after every check has
    // passed.
    const std::optional<std::uint8_t> maxPwm = ByteInRange(entry.maxPwm);
    const std::optional<std::uint8_t> maxTemp = ByteInRange(entry.maxTemp);
    if (!maxPwm || !maxTemp)
        return ConfigEntryOutcome::ByteOutOfRange;
    const std::optional<float> coeffA = FiniteFloatFromText(entry.coeffA);
    const std::optional<float> coeffB = FiniteFloatFromText(entry.coeffB);
    const std::optional<float> coeffC = FiniteFloatFromText(entry.coeffC);
    if (!coeffA || !coeffB || !coeffC)
        return ConfigEntryOutcome::CoefficientNotFinite;
    config.maxPwm = *maxPwm;
    config.maxTemp = *maxTemp;
    config.rerorSerial = SerialFromText(entry.serial);
    config.coeffA = *coeffA;
    config.coeffB = *coeffB;
    config.coeffC = *coeffC;
    return ConfigEntryOutcome::Applied;
}

ConfigDisplay DisplayOfConfig(const RerorConfig& config)
{
    return {std::to_string(config.maxPwm), std::to_string(config.maxTemp), FloatText(config.coeffA),
            FloatText(config.coeffB), FloatText(config.coeffC), SerialText(config.rerorSerial)};
}
