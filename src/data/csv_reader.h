// csv_reader: the records of a CSV text (RFC 4180), one at a time.
//
// Fields are separated by one separator byte; a field may be quoted ("..."), a
// doubled quote inside quotes stands for one quote, and separators and line
// breaks inside quotes belong to the field. A record ends at CR LF, LF or a lone
// CR outside quotes. Lines that are empty (not even a separator) are skipped.
//
//   detectCsvSeparator(text)   ',', ';' or '\t': the one found most often outside
//                              quotes in the first line (',' on a tie or none)
//   CsvReader(text, separator) reads `text` (UTF-8 already, see text_encoding.h);
//                              the text must outlive the reader
//     next(fields)             the next record into `fields` (reused, so a long
//                              file costs no allocation per record); false at the
//                              end or on an error
//     line()                   the line number (from 1) where the last record began
//     problem()                CsvProblem::UnclosedQuote when a quote never closed
//                              (the line is where the field began), else None
//                              (a quote inside an unquoted field is kept as text)
// Not thread-safe; one reader per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

enum class CsvProblem : std::uint8_t {
    None,
    UnclosedQuote,
    RaggedRow,
    NoColumns,
    NoAddressColumn,
    DuplicateColumn,
    NoAddress,
};

char detectCsvSeparator(std::string_view text);

class CsvReader {
public:
    CsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    bool next(std::vector<std::string>& fields);
    std::size_t line() const { return m_recordLine; }
    CsvProblem problem() const { return m_problem; }

private:
    bool atLineEnd(std::size_t position) const;
    void skipLineEnd();
    bool readQuoted(std::string& field);

    std::string_view m_text;
    char m_separator;
    std::size_t m_position = 0;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 0;
    CsvProblem m_problem = CsvProblem::None;
};

} // namespace postvane
