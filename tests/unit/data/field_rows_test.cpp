// Reading an address list with fields from CSV: the RFC 4180 rules (quotes,
// doubled quotes, separators, line breaks inside quotes, a byte-order mark), the
// address column, and the failures that stop the read at a named line.
#include "data/field_rows.h"

#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// Collects what one readFieldRows call reports: the result, the column names passed to the first
// callback, and one row per record.
struct Read {
    FieldRowsResult result;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows; // address first, then the values
};

// The bytes are turned into UTF-8 first, so a byte-order mark is removed and Windows-1252 text
// arrives converted; for example, 0xFC becomes C3 BC. The row callback copies the address and
// values into owned strings, because text is local and any views into it end with this function.
Read readAll(std::string_view bytes) {
    Read read;
    const std::string text = codepage::textFileToUtf8(bytes);
    read.result = readFieldRows(
        text, [&read](const std::vector<std::string>& names) { read.names = names; },
        [&read](std::string_view address, const std::vector<std::string_view>& values) {
            std::vector<std::string> row{std::string(address)};
            row.insert(row.end(), values.begin(), values.end());
            read.rows.push_back(std::move(row));
        });
    return read;
}

using Rows = std::vector<std::vector<std::string>>;

// In these cases the address column is found by a name in any case ("EMail") or by its contents
// ("mail"). It is removed from names, and addresses come back in lower case. The separator is
// detected among commas, semicolons and tabs.
TEST(FieldRows, ReadTheRecordsOfEveryCsvForm) {
    struct Case {
        const char* name;
        std::string csv;
        std::vector<std::string> names;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"plain commas", "email,first\r\na@x.org,Ann\r\nb@x.org,Bo\r\n", {"first"},
         {{"a@x.org", "Ann"}, {"b@x.org", "Bo"}}},
        {"LF only, no final break", "first,EMail\nAnn,A@X.org\nBo,b@x.org", {"first"},
         {{"a@x.org", "Ann"}, {"b@x.org", "Bo"}}},
        {"quoted comma and doubled quote", "email,name\na@x.org,\"Smith, \"\"Jo\"\"\"\n",
         {"name"}, {{"a@x.org", "Smith, \"Jo\""}}},
        {"line break inside quotes", "email,note\na@x.org,\"one\r\ntwo\"\nb@x.org,x\n", {"note"},
         {{"a@x.org", "one\r\ntwo"}, {"b@x.org", "x"}}},
        {"semicolons detected", "email;first;city\na@x.org;Ann;\"Graz; AT\"\n", {"first", "city"},
         {{"a@x.org", "Ann", "Graz; AT"}}},
        {"tabs detected", "email\tfirst\na@x.org\tAnn, Jo\n", {"first"}, {{"a@x.org", "Ann, Jo"}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "email,first\na@x.org,J\xC3\xBCrgen\n", {"first"},
         {{"a@x.org", "J\xC3\xBCrgen"}}},
        {"Windows-1252 file", "email,first\na@x.org,J\xFCrgen\n", {"first"},
         {{"a@x.org", "J\xC3\xBCrgen"}}},
        {"address column by its values", "name,mail,city\nAnn,a@x.org,Graz\n", {"name", "city"},
         {{"a@x.org", "Ann", "Graz"}}},
        {"empty lines and invalid addresses skipped", "email,n\n\na@x.org,1\nnobody,2\n\n", {"n"},
         {{"a@x.org", "1"}}},
        {"empty column name dropped", "email,,n\na@x.org,x,1\n", {"n"}, {{"a@x.org", "1"}}},
        {"empty values kept", "email,a,b\na@x.org,,\n", {"a", "b"}, {{"a@x.org", "", ""}}},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Read read = readAll(test.csv);
        EXPECT_EQ(read.result.problem, CsvProblem::None);
        EXPECT_EQ(read.names, test.names);
        EXPECT_EQ(read.rows, test.rows);
    }
}

TEST(FieldRows, FailuresNameTheLineAndLeaveNothingToImport) {
    struct Case {
        const char* name;
        std::string csv;
        CsvProblem problem;
        std::size_t line;
    };
    const std::vector<Case> cases = {
        {"too few fields", "email,a\na@x.org,1\nb@x.org\n", CsvProblem::RaggedRow, 3},
        {"too many fields", "email,a\na@x.org,1,2\n", CsvProblem::RaggedRow, 2},
        {"line counted through quoted breaks", "email,a\na@x.org,\"1\n2\"\nb@x.org\n",
         CsvProblem::RaggedRow, 4},
        {"quote never closed", "email,a\na@x.org,1\nb@x.org,\"open\n", CsvProblem::UnclosedQuote, 3},
        {"no address column", "name,city\nAnn,Graz\n", CsvProblem::NoAddressColumn, 2},
        {"repeated column", "email,City,city\na@x.org,1,2\n", CsvProblem::DuplicateColumn, 1},
        {"empty file", "", CsvProblem::NoColumns, 0},
        {"names only", "email,a\n", CsvProblem::NoAddress, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Read read = readAll(test.csv);
        EXPECT_EQ(read.result.problem, test.problem);
        EXPECT_EQ(read.result.line, test.line);
        EXPECT_FALSE(fieldRowsProblemText(read.result).empty());
    }
    // A ragged row also reports how many fields it had (found) and how many the header needs
    // (expected). The problem text contains the failing line number, 3.
    const Read ragged = readAll("email,a\na@x.org,1\nb@x.org\n");
    EXPECT_EQ(ragged.result.found, 1u);
    EXPECT_EQ(ragged.result.expected, 2u);
    EXPECT_NE(fieldRowsProblemText(ragged.result).find('3'), std::string::npos);
}

// A header with a recognised address column and at least one other column counts as a field list,
// even when a later line is faulty. A bare list of addresses, or a single address column, does
// not.
TEST(FieldRows, TellAListWithFieldsFromAListOfAddresses) {
    struct Case {
        const char* text;
        bool fields;
    };
    const std::vector<Case> cases = {
        {"email,first\na@x.org,Ann\n", true},
        {"\xEF\xBB\xBFName;Mail\nAnn;a@x.org\n", true},
        {"Email,first\na@x.org\n", true}, // named: its faulty line is reported
        {"a@x.org,b@x.org\nc@x.org\n", false},
        {"E-mail Address\nann@x.org\n", false},
        {"\"Name\";\"Mail\"\n\"Ann Lee\",\"ANN@X.ORG\"\n", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(looksLikeFieldList(test.text), test.fields);
    }
}

// Round trip: appendCsvField must quote the comma, the doubled quote and the CRLF values, so that
// CsvReader with a comma separator returns all five values unchanged, including the empty last
// one.
TEST(FieldRows, WrittenFieldsReadBackTheSame) {
    const std::vector<std::string> values{"plain", "a,b", "say \"hi\"", "two\r\nlines", ""};
    std::string line;
    for (const std::string& value : values) {
        if (!line.empty())
            line += ',';
        appendCsvField(line, value);
    }
    CsvReader reader(line, ',');
    std::vector<std::string> record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record, values);
}

} // namespace
} // namespace postvane
