#pragma once

#include <array>
#include <string>
#include <string_view>

#include "RerorConfig.h"

// The six configuration fields the calibration console edits, between the
// texts of its boxes and the controller's configuration block. Every text
// gives a value, but a byte field outside 0..255 is refused as a whole.

// The serial box: its first 7 characters (Unicode code points, e.g. a
// QString's toStdU32String()), each cut to its low 8 bits, then zero bytes to
// fill 8. U+00E9 gives 0xE9, U+20AC gives 0xAC.
std::array<char, 8> SerialFromText(std::u32string_view text);

// The stored serial as shown: its bytes up to the first zero byte, at most 8.
// The bytes are Latin-1; the GUI shows them with QString::fromLatin1.
std::string SerialText(const std::array<char, 8>& serial);

// The box texts as typed: integer and float boxes as UTF-8 (only ASCII
// characters can form a number), the serial as code points.
struct ConfigEntry {
    std::string maxPwm;
    std::string maxTemp;
    std::string coeffA;
    std::string coeffB;
    std::string coeffC;
    std::u32string serial;
};

// What became of an entry: written, or refused as a whole because a byte box
// lies outside 0..255 or a coefficient is no finite decimal number in float's
// range (see FiniteFloatFromText). A byte box is checked first.
enum class ConfigEntryOutcome { Applied, ByteOutOfRange, CoefficientNotFinite };

// Writes the entry into config: maxPwm and maxTemp as signed decimal
// integers, the serial as above, the coefficients as finite floats. The other
// fields of config are left as they are. A refused entry writes nothing.
ConfigEntryOutcome ApplyConfigEntry(const ConfigEntry& entry, RerorConfig& config);

// The texts the six boxes show, in the order Max PWM, Max Temp, A, B, C,
// serial: "%d", "%d", "%3.1f" three times, and the serial as Latin-1 bytes.
struct ConfigDisplay {
    std::string maxPwm;
    std::string maxTemp;
    std::string coeffA;
    std::string coeffB;
    std::string coeffC;
    std::string serialLatin1;
};
ConfigDisplay DisplayOfConfig(const RerorConfig& config);
