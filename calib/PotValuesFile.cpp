#include "PotValuesFile.h"

#include <string_view>
#include <vector>

#include "NumberText.h"
#include "WholeFile.h"

std::string PotValuesText(const PotValues& values)
{
    std::string text;
    for (const std::uint8_t wiper : values.wiper)
        text += std::to_string(wiper) + "\r\n";
    return text;
}

PotValues PotValuesFromBytes(std::span<const std::uint8_t> bytes)
{
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    PotValues values;
    for (std::uint8_t& wiper : values.wiper) {
        const std::size_t lineFeed = rest.find('\n');
        const std::string_view line = rest.substr(0, lineFeed);
        rest = lineFeed == std::string_view::npos ? std::string_view{} : rest.substr(lineFeed + 1);
        wiper = static_cast<std::uint8_t>(IntegerAfterBlanks(line) & 0xFF);
    }
    return values;
}

PotValuesLoad ReadPotValuesFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    const FileStatus status = ReadWholeFile(path, bytes);
    if (status != FileStatus::Ok)
        return {status, {}};
    return {FileStatus::Ok, PotValuesFromBytes(bytes)};
}

FileStatus WritePotValuesFile(const std::string& path, const PotValues& values)
{
    const std::string text = PotValuesText(values);
    return WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
