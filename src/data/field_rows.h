// field_rows: an address list with fields, read from a CSV text whose first line
// names the columns (csv_reader.h). The separator is detected.
//
// The address column is the one named "email" (in any case, blanks around the
// name ignored), else the first column whose value in the first record holds a
// valid address. The other columns are the fields; a column with an empty name is
// dropped, two columns of one name (in any case) refuse the file.
//
//   readFieldRows(text, columns, row)
//          calls columns(names) once with the field names in file order, then
//          row(address, values) for every record (the address trimmed and in lower
//          case, the values in the order of the names; a record whose address is
//          not valid is skipped and counted). Every record must have as many
//          fields as the first line: otherwise, as for a quote that never closes,
//          reading stops with the problem and its line - the caller then drops what
//          it was given (nothing is half-imported).
//   fieldRowsProblemText(result)
//          the user's text for a failed read (names the line), "" when it succeeded
//   looksLikeFieldList(text)
//          true when the first record names at least two columns, none of them
//          holds a valid address, and one is named email or the whole text reads
//          without a problem: a list with fields rather than a list of addresses
//   appendCsvField(line, field, separator)
//          `field` added to a CSV line, quoted when it holds the separator, a quote
//          or a line break (RFC 4180)
//   isFieldName(name)
//          a name a placeholder can use: not empty, no "{", "}", "|", no control
//          bytes (column names that are not are dropped like empty ones)
// Pure apart from the callbacks; thread-safe.
#pragma once

#include "data/csv_reader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct FieldRowsResult {
    CsvProblem problem = CsvProblem::None;
    std::size_t line = 0;      // where the problem is
    std::size_t found = 0;     // fields of a ragged record
    std::size_t expected = 0;  // fields of the first line
    std::string name;          // a repeated column name
    std::size_t rows = 0;      // records taken
    std::size_t skipped = 0;   // records without a valid address
};

using FieldColumnsVisitor = std::function<void(const std::vector<std::string>& names)>;
using FieldRowVisitor =
    std::function<void(std::string_view address, const std::vector<std::string_view>& values)>;

FieldRowsResult readFieldRows(std::string_view text, const FieldColumnsVisitor& columns,
                              const FieldRowVisitor& row);
std::string fieldRowsProblemText(const FieldRowsResult& result);
bool isFieldName(std::string_view name);
bool looksLikeFieldList(std::string_view text);
void appendCsvField(std::string& line, std::string_view field, char separator = ',');

} // namespace postvane
