#include "PotValuesFile.h"

#include <cerrno>

#include "NumberText.h"
#include "WholeFile.h"

namespace {

// Takes a file's bytes as they come and fills the wipers line by line; it
// wants no more bytes once the 25th line has ended.
class PotLines {
public:
    // False once all 25 lines are read.
    bool Feed(std::span<const std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes) {
            if (m_line == POT_COUNT)
                return false;
            if (byte == '\n')
                EndLine();
            else
                m_number.Feed(static_cast<char>(byte));
        }
        return m_line < POT_COUNT;
    }

    // Lines missing at the end read as empty, so their pots get 0.
    PotValues Finish()
    {
        while (m_line < POT_COUNT)
            EndLine();
        return m_values;
    }

private:
    void EndLine()
    {
        m_values.wiper[m_line++] = static_cast<std::uint8_t>(m_number.Value() & 0xFF);
        m_number = DecimalReader(DecimalReader::Leading::Blanks);
    }

    PotValues m_values;
    int m_line = 0;
    DecimalReader m_number{DecimalReader::Leading::Blanks};
};

}  // namespace

std::string PotValuesText(const PotValues& values)
{
    std::string text;
    for (const std::uint8_t wiper : values.wiper)
        text += std::to_string(wiper) + "\r\n";
    return text;
}

PotValues PotValuesFromBytes(std::span<const std::uint8_t> bytes)
{
    PotLines lines;
    lines.Feed(bytes);
    return lines.Finish();
}

PotValuesLoad ReadPotValuesFile(const std::string& path)
{
    PotLines lines;
    std::size_t left = POT_FILE_BYTE_LIMIT;
    bool beyondLimit = false;
    const FileResult result = ReadFileChunks(path, [&](std::span<const std::uint8_t> chunk) {
        if (chunk.size() <= left) {
            left -= chunk.size();
            return lines.Feed(chunk);
        }
        // The chunk goes past the limit, so the file does too: it is refused
        // unless the 25th line ends within the limit.
        beyondLimit = lines.Feed(chunk.first(left));
        return false;
    });
    if (result.status != FileStatus::Ok)
        return {result, {}};
    if (beyondLimit)
        return {{FileStatus::TooLarge, EFBIG}, {}};
    return {result, lines.Finish()};
}

FileResult WritePotValuesFile(const std::string& path, const PotValues& values)
{
    const std::string text = PotValuesText(values);
    return SaveWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}
