/*
 * Parses CSV text by walking it one byte at a time: each field is quoted or unquoted and is ended
 * by a comma or a CRLF. Each completed record is checked against the width of the first one. On
 * the first error it returns the records completed so far, together with a message that gives the
 * byte offset. FileContent reads a file whole and in binary mode, so the CR bytes reach ReadCsv
 * unchanged.
 */
#include "CsvReader.h"

#include <fstream>
#include <sstream>

CsvText ReadCsv(std::string_view text)
{
    CsvText csv;
    CsvRecord record;
    std::string field;
    std::size_t at = 0;
    // Records the reason with the current offset and returns the records completed before the
    // error.
    const auto fail = [&](const std::string& why) {
        csv.error = why + " at byte " + std::to_string(at);
        return csv;
    };
    while (at < text.size()) {
        if (text[at] == '"') {
            ++at;
            for (;;) {
                if (at >= text.size())
                    return fail("unclosed quote");
                if (text[at] == '"') {
                    // A doubled quote inside quotes gives one quote: "a""b" reads as a"b.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field.push_back('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    // After a closing quote only a comma or CRLF may follow; any other byte fails
                    // in the line-end check below.
                    break;
                }
                field.push_back(text[at++]);
            }
        } else {
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                if (text[at] == '"')
                    return fail("quote in an unquoted field");
                field.push_back(text[at++]);
            }
        }
        // Text that stops without a final CRLF fails, even after a complete field; empty text
        // never enters the loop and gives no records and no error.
        if (at >= text.size())
            return fail("no line end after the last record");
        if (text[at] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++at;
            continue;
        }
        // substr clips at the end, so a lone final CR compares as "\r" and fails here.
        if (text.substr(at, 2) != "\r\n")
            return fail("a line end other than CRLF");
        record.push_back(std::move(field));
        field.clear();
        // The first record sets the width; for example, a second line of 3 fields after a 2-field
        // header fails with "a record of 3 fields".
        if (!csv.records.empty() && record.size() != csv.records.front().size())
            return fail("a record of " + std::to_string(record.size()) + " fields");
        csv.records.push_back(std::move(record));
        record.clear();
        at += 2;
    }
    return csv;
}

std::string FileContent(const std::string& path)
{
    // Binary mode keeps CRLF, which ReadCsv requires.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
