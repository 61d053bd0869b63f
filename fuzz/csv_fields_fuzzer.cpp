// A CSV list with fields. Invariants: reading never fails on its own output -
// the records read from any text, written back with RFC 4180 quoting, read back
// to the same records; every address taken is valid and in lower case, with as
// many values as the named columns.
#include "fuzz_check.h"

#include "data/account.h"
#include "data/csv_reader.h"
#include "data/field_rows.h"

#include <string>
#include <vector>

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const char separator = ",;\t"[input.choose(3)];
    const std::string_view text = input.rest();

    std::vector<std::vector<std::string>> records;
    CsvReader reader(text, separator);
    std::vector<std::string> record;
    while (reader.next(record))
        records.push_back(record);

    std::string written;
    for (const auto& fields : records) {
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (index > 0)
                written += separator;
            appendCsvField(written, fields[index], separator);
        }
        written += "\r\n";
    }
    std::vector<std::vector<std::string>> again;
    CsvReader rereader(written, separator);
    while (rereader.next(record))
        again.push_back(record);
    FUZZ_CHECK(rereader.problem() == CsvProblem::None, "written CSV reads without a problem");
    // A record of one empty field is an empty line, which the reader skips.
    std::vector<std::vector<std::string>> expected;
    for (const auto& fields : records)
        if (!(fields.size() == 1 && fields[0].empty()))
            expected.push_back(fields);
    FUZZ_CHECK(again == expected, "written CSV reads back to the same records");

    std::size_t columns = 0;
    readFieldRows(
        text, [&columns](const std::vector<std::string>& names) { columns = names.size(); },
        [&columns](std::string_view address, const std::vector<std::string_view>& values) {
            FUZZ_CHECK(IsValidEmailAddress(address), "taken addresses are valid");
            for (const char byte : address)
                FUZZ_CHECK(byte < 'A' || byte > 'Z', "addresses in lower case");
            FUZZ_CHECK(values.size() == columns, "one value per column");
        });
    return 0;
}
