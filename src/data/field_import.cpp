#include "data/field_import.h"

#include "data/address_tokens.h"
#include "lang/program_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace postvane {

namespace {

// Drops the repeats of items of a "," separated list, in place, the first of each
// kept in its place in the order; returns the number kept. The set refers to the
// items already moved into the kept part, which is never written again - a list
// of a million addresses costs no copy of each.
std::size_t keepFirstOfEach(std::string& list) {
    std::unordered_set<std::string_view> kept;
    std::size_t end = 0; // of the kept part
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::size_t length = comma - start;
        if (!kept.contains(std::string_view(list).substr(start, length))) {
            if (!kept.empty())
                list[end++] = ',';
            if (end != start) // end < start: the item moves towards the front
                std::memmove(list.data() + end, list.data() + start, length);
            kept.insert(std::string_view(list).substr(end, length));
            end += length;
        }
        start = comma + 1;
    }
    list.resize(end);
    return kept.size();
}

} // namespace

FieldImportResult importFieldRows(FieldStore& store, std::string_view account,
                                  std::string_view text, std::string_view accountList) {
    FieldImportResult result;
    std::unordered_set<std::string_view> listed;
    for (std::string_view rest = accountList; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        listed.insert(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    std::unique_ptr<FieldStore::Import> import;
    result.rows = readFieldRows(
        text,
        [&](const std::vector<std::string>& names) {
            result.columns = names.size();
            import = store.beginImport(account, names);
            result.storeFailed = import == nullptr;
        },
        [&](std::string_view address, const std::vector<std::string_view>& values) {
            if (!import || !import->add(address, values)) {
                result.storeFailed = true;
                return;
            }
            if (listed.contains(address))
                return;
            if (!result.added.empty())
                result.added += ',';
            result.added += address;
        });
    if (result.rows.problem != CsvProblem::None || result.storeFailed || !import ||
        !import->commit()) {
        result.storeFailed = result.storeFailed || result.rows.problem == CsvProblem::None;
        result.added.clear();
    }
    result.newCount = keepFirstOfEach(result.added);
    return result;
}

std::string fieldRowsCsv(FieldStore& store, std::string_view account, std::string_view list) {
    const std::vector<std::string> columns = store.columns(account);
    std::string csv = "email";
    for (const std::string& name : columns) {
        csv += ',';
        appendCsvField(csv, name);
    }
    csv += "\r\n";
    std::unordered_map<std::string, FieldValues> rows;
    store.rows(account, [&rows](std::string_view address, const FieldValues& values) {
        rows.emplace(address, values);
    });
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string address = toLowerAscii(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (address.empty())
            continue;
        appendCsvField(csv, address);
        const auto found = rows.find(address);
        for (std::size_t index = 0; index < columns.size(); ++index) {
            csv += ',';
            if (found != rows.end() && index < found->second.size())
                appendCsvField(csv, found->second[index]);
        }
        csv += "\r\n";
    }
    return csv;
}

std::string fieldImportText(const FieldImportResult& result) {
    if (result.rows.problem != CsvProblem::None)
        return fieldRowsProblemText(result.rows);
    if (result.storeFailed)
        return replacePlaceholder(replacePlaceholder(ProgramText("ERR_FIELDSOPEN"), "file",
                                                     kFieldStoreFileName),
                                  "problem", "");
    std::string text = ProgramText("MSG_FIELDSIMPORTED");
    text = replacePlaceholder(text, "count", std::to_string(result.rows.rows));
    text = replacePlaceholder(text, "columns", std::to_string(result.columns));
    text = replacePlaceholder(text, "new", std::to_string(result.newCount));
    return replacePlaceholder(text, "skipped", std::to_string(result.rows.skipped));
}

} // namespace postvane
