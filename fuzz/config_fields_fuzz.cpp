// Any six box texts that are accepted go into a configuration block with
// finite coefficients, and what the boxes then show, sent again unedited,
// shows the same: the one-decimal display is stable and the serial keeps at
// most 7 bytes and a zero terminator.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ConfigFields.h"
#include "FuzzCheck.h"
#include "NumberText.h"

namespace {

// The input's texts, separated by line feeds; the sixth becomes code points,
// four bytes each, so that characters beyond 8 bits are exercised.
ConfigEntry EntryFrom(std::string_view input)
{
    std::string texts[6];
    for (std::string& text : texts) {
        const std::size_t end = input.find('\n');
        text = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    std::u32string serial;
    for (std::size_t i = 0; i + 4 <= texts[5].size(); i += 4) {
        char32_t c = 0;
        for (std::size_t b = 0; b < 4; ++b)
            c = (c << 8) | static_cast<unsigned char>(texts[5][i + b]);
        serial.push_back(c);
    }
    return {texts[0], texts[1], texts[2], texts[3], texts[4], serial};
}

std::u32string Latin1(const std::string& text)
{
    std::u32string characters;
    for (const char c : text)
        characters.push_back(static_cast<unsigned char>(c));
    return characters;
}

bool SameDisplay(const ConfigDisplay& a, const ConfigDisplay& b)
{
    return a.maxPwm == b.maxPwm && a.maxTemp == b.maxTemp && a.coeffA == b.coeffA && a.coeffB == b.coeffB &&
           a.coeffC == b.coeffC && a.serialLatin1 == b.serialLatin1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::int32_t integer = IntegerFromText(input);
    const std::optional<std::uint8_t> byte = ByteInRange(input);
    FUZZ_CHECK(byte ? *byte == integer : integer < 0 || integer > 255);

    RerorConfig config;
    const ConfigEntry entry = EntryFrom(input);
    if (ApplyConfigEntry(entry, config) != ConfigEntryOutcome::Applied)
        return 0;
    FUZZ_CHECK(std::isfinite(config.coeffA) && std::isfinite(config.coeffB) && std::isfinite(config.coeffC));
    FUZZ_CHECK(config.rerorSerial[7] == 0);
    FUZZ_CHECK(SerialText(config.rerorSerial).size() <= std::min<std::size_t>(7, entry.serial.size()));

    const ConfigDisplay shown = DisplayOfConfig(config);
    RerorConfig resent = config;
    const bool resentApplied = ApplyConfigEntry({shown.maxPwm, shown.maxTemp, shown.coeffA, shown.coeffB, shown.coeffC,
                                                 Latin1(shown.serialLatin1)},
                                                resent) == ConfigEntryOutcome::Applied;
    FUZZ_CHECK(resentApplied);
    FUZZ_CHECK(resent.maxPwm == config.maxPwm && resent.maxTemp == config.maxTemp);
    FUZZ_CHECK(SameDisplay(DisplayOfConfig(resent), shown));
    return 0;
}
