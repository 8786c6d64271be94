#pragma once

#include <string>
#include <string_view>
#include <vector>

using CsvRecord = std::vector<std::string>;

// A strict reader of RFC 4180 text with CRLF line ends: the last record ends
// in CRLF too, a bare CR or LF outside quotes, a quote inside an unquoted
// field, an unclosed quote or records of different widths are errors.
struct CsvText {
    std::vector<CsvRecord> records;
    std::string error;  // empty when the text is well-formed
};
CsvText ReadCsv(std::string_view text);

// The whole content of a file; empty when it cannot be read.
std::string FileContent(const std::string& path);
