#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One CSV record as RFC 4180 has it, ended by CRLF: a field holding a comma,
// a double quote or a line break is quoted, its quotes doubled. The buffer is
// kept from one record to the next, so that once it has grown a record costs
// no allocation.
class CsvRow {
public:
    void Clear();
    void Field(std::string_view text);
    void Field(std::int64_t number);
    void EmptyField();
    // Starts a field and gives the buffer to append it to: for texts that
    // never need quoting, such as times and numbers.
    std::string& PlainField();
    // Ends the record; Text() is then the record with its line end.
    void End();
    std::string_view Text() const { return m_text; }

private:
    void Separate();

    std::string m_text;
    bool m_first = true;
};
