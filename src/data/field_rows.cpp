/*
 * Reads a CSV list of addresses with named fields and hands it to callbacks: readFieldRows takes
 * the first record as the header, layoutOf picks the column named email and the field columns, and
 * when no column has that name, the first data record picks the address column by its value. Each
 * later record is checked for width and for a valid address. It is then passed on as the trimmed,
 * lower-case address plus its field values. looksLikeFieldList runs the same reader with callbacks
 * that do nothing, and fieldRowsProblemText turns a failed result into the user's message.
 */
#include "data/field_rows.h"

#include "data/account.h"
#include "data/address_tokens.h"
#include "data/blank_text.h"
#include "lang/program_text.h"

#include <algorithm>
#include <optional>

namespace postvane {

namespace {

// Marks that no address column has been chosen yet; size_t(-1) can never be a real column index.
constexpr std::size_t kNoColumn = std::size_t(-1);

// fieldColumns and names stay parallel: names[i] is the trimmed header of file column
// fieldColumns[i], which is why chooseAddressByValue erases the same index from both.
struct Layout {
    std::size_t addressColumn = kNoColumn;
    std::vector<std::size_t> fieldColumns; // file columns of the fields, in order
    std::vector<std::string> names;
};

std::string cleanAddress(std::string_view value) {
    return toLowerAscii(trimBlanks(value));
}

// The columns of the first line; the address column is chosen by name here, or
// later by the first record (chooseAddressByValue).
std::optional<Layout> layoutOf(const std::vector<std::string>& header, FieldRowsResult& result) {
    Layout layout;
    // Only the first column named email becomes the address column; a later "EMAIL" column is kept
    // as an ordinary field, because the duplicate check below only looks at field names.
    for (std::size_t column = 0; column < header.size(); ++column)
        if (layout.addressColumn == kNoColumn &&
            toLowerAscii(trimBlanks(header[column])) == "email")
            layout.addressColumn = column;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string_view name = trimBlanks(header[column]);
        if (column == layout.addressColumn || !isFieldName(name))
            continue;
        const std::string lowered = toLowerAscii(name);
        for (const std::string& known : layout.names)
            if (toLowerAscii(known) == lowered) {
                result.problem = CsvProblem::DuplicateColumn;
                result.line = 1;
                result.name = std::string(name);
                return std::nullopt;
            }
        layout.fieldColumns.push_back(column);
        layout.names.emplace_back(name);
    }
    return layout;
}

// Only field columns are candidates, tried in file order. If none holds a valid address,
// addressColumn stays kNoColumn, and readFieldRows stops with NoAddressColumn on this first
// record's line.
void chooseAddressByValue(Layout& layout, const std::vector<std::string>& record) {
    for (std::size_t index = 0; index < layout.fieldColumns.size(); ++index) {
        const std::size_t column = layout.fieldColumns[index];
        if (IsValidEmailAddress(cleanAddress(record[column]))) {
            layout.addressColumn = column;
            layout.fieldColumns.erase(layout.fieldColumns.begin() + std::ptrdiff_t(index));
            layout.names.erase(layout.names.begin() + std::ptrdiff_t(index));
            return;
        }
    }
}

} // namespace

bool isFieldName(std::string_view name) {
    if (name.empty())
        return false;
    for (const char byte : name)
        if (byte == '{' || byte == '}' || byte == '|' || static_cast<unsigned char>(byte) < 0x20)
            return false;
    return true;
}

bool looksLikeFieldList(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    CsvReader reader(text, detectCsvSeparator(text));
    std::vector<std::string> header;
    // A header of fewer than two columns is taken as a plain address list.
    if (!reader.next(header) || header.size() < 2)
        return false;
    // A header that holds an address is data rather than column names.
    if (std::any_of(header.begin(), header.end(), [](const std::string& name) {
            return IsValidEmailAddress(cleanAddress(name));
        }))
        return false;
    // A column named email says so; otherwise the whole text must read as such a list.
    if (std::any_of(header.begin(), header.end(),
                    [](const std::string& name) { return cleanAddress(name) == "email"; }))
        return true;
    // Callbacks that do nothing: only the problem matters, so any ragged row, unclosed quote,
    // duplicate column or missing address column refuses the text.
    const auto ignoreColumns = [](const std::vector<std::string>&) {};
    const auto ignoreRow = [](std::string_view, const std::vector<std::string_view>&) {};
    return readFieldRows(text, ignoreColumns, ignoreRow).problem == CsvProblem::None;
}

void appendCsvField(std::string& line, std::string_view field, char separator) {
    // Without any of these bytes the field goes in as it is; otherwise it is quoted with inner
    // quotes doubled, so a"b becomes "a""b".
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char byte : field) {
        if (byte == '"')
            line += '"';
        line += byte;
    }
    line += '"';
}

FieldRowsResult readFieldRows(std::string_view text, const FieldColumnsVisitor& columns,
                              const FieldRowVisitor& row) {
    FieldRowsResult result;
    CsvReader reader(text, detectCsvSeparator(text));
    std::vector<std::string> record;
    // An empty text makes the reader fail without a problem, which is reported as NoColumns; a
    // reader problem in the header, such as an unclosed quote, is passed through.
    if (!reader.next(record)) {
        result.problem =
            reader.problem() == CsvProblem::None ? CsvProblem::NoColumns : reader.problem();
        result.line = reader.line();
        return result;
    }
    std::optional<Layout> layout = layoutOf(record, result);
    if (!layout)
        return result;
    // The width every record must match counts all header columns, including the address column
    // and dropped columns.
    result.expected = record.size();
    bool announced = false;
    std::vector<std::string_view> values;
    while (reader.next(record)) {
        // The width check comes before the address choice, so a ragged first record is reported as
        // RaggedRow, not as a missing address column.
        if (record.size() != result.expected) {
            result.problem = CsvProblem::RaggedRow;
            result.line = reader.line();
            result.found = record.size();
            return result;
        }
        if (layout->addressColumn == kNoColumn)
            chooseAddressByValue(*layout, record);
        if (layout->addressColumn == kNoColumn) {
            result.problem = CsvProblem::NoAddressColumn;
            result.line = reader.line();
            return result;
        }
        // The names are announced once an address column exists, just before the first row (or
        // skip) and never for a file without data records.
        if (!announced) {
            columns(layout->names);
            announced = true;
        }
        const std::string address = cleanAddress(record[layout->addressColumn]);
        // A record with an invalid address still counts as announced, so a file whose addresses
        // are all invalid succeeds with rows 0.
        if (!IsValidEmailAddress(address)) {
            ++result.skipped;
            continue;
        }
        values.clear();
        for (const std::size_t column : layout->fieldColumns)
            values.emplace_back(record[column]);
        row(address, values);
        ++result.rows;
    }
    // Rows already passed to `row` stay delivered; the problem and its line tell the caller to
    // drop them.
    if (reader.problem() != CsvProblem::None) {
        result.problem = reader.problem();
        result.line = reader.line();
    } else if (!announced) {
        result.problem = CsvProblem::NoAddress;
        result.line = reader.line();
    }
    return result;
}

std::string fieldRowsProblemText(const FieldRowsResult& result) {
    const char* key = nullptr;
    // NoColumns and NoAddress share one message; every placeholder is replaced whether the text
    // uses it or not.
    switch (result.problem) {
    case CsvProblem::None:
        return {};
    case CsvProblem::UnclosedQuote: key = "ERR_FIELDSQUOTE"; break;
    case CsvProblem::RaggedRow: key = "ERR_FIELDSRAGGED"; break;
    case CsvProblem::NoColumns: key = "ERR_FIELDSEMPTY"; break;
    case CsvProblem::NoAddressColumn: key = "ERR_FIELDSNOADDR"; break;
    case CsvProblem::DuplicateColumn: key = "ERR_FIELDSDUP"; break;
    case CsvProblem::NoAddress: key = "ERR_FIELDSEMPTY"; break;
    }
    std::string text = replacePlaceholder(ProgramText(key), "line", std::to_string(result.line));
    text = replacePlaceholder(text, "found", std::to_string(result.found));
    text = replacePlaceholder(text, "expected", std::to_string(result.expected));
    return replacePlaceholder(text, "name", result.name);
}

} // namespace postvane
