/*
 * Builds each record in one string: Clear starts it, each field call puts a comma before every
 * field but the first, and End adds the line end.
 */
#include "CsvRow.h"

#include <charconv>

void CsvRow::Clear()
{
    m_text.clear();
    m_first = true;
}

void CsvRow::Separate()
{
    if (!m_first)
        m_text.push_back(',');
    m_first = false;
}

void CsvRow::Field(std::string_view text)
{
    Separate();
    // Only text holding a comma, quote, CR or LF is quoted, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        m_text.append(text);
        return;
    }
    m_text.push_back('"');
    for (const char c : text) {
        if (c == '"')
            m_text.push_back('"');
        m_text.push_back(c);
    }
    m_text.push_back('"');
}

void CsvRow::Field(std::int64_t number)
{
    Separate();
    // 24 characters hold any 64-bit value with its sign, so to_chars has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_text.append(digits, end);
}

void CsvRow::EmptyField()
{
    Separate();
}

std::string& CsvRow::PlainField()
{
    Separate();
    return m_text;
}

void CsvRow::End()
{
    m_text.append("\r\n");
}
