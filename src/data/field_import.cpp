/*
 * Imports a CSV list with fields into an account's field store, and writes that list back out as
 * CSV. importFieldRows gives readFieldRows two callbacks. The header callback opens a store
 * import. The row callback adds each row and collects the addresses that neither the account list
 * nor earlier rows hold, using ListItemSet tables over the comma-joined strings. The collected
 * addresses are kept only after a clean read, a working store and a successful commit.
 * fieldImportText turns a result into the user's message.
 */
#include "data/field_import.h"

#include "data/address_tokens.h"
#include "lang/program_text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace postvane {

namespace {

// The items of a "," separated list, held as their offsets into it: an open
// addressing table of 4 bytes a place, at most half full, so a million addresses
// cost 8 MB rather than a node each. The list is passed to every call (it may
// grow, and move, between them); items are found by their bytes.
class ListItemSet {
public:
    std::size_t size() const { return m_count; }

    // Linear probing from the item's hash. Because the table is never more than half full, an
    // empty place is always reached and the loop ends. A table never grown holds nothing.
    bool contains(std::string_view list, std::string_view item) const {
        if (m_places.empty())
            return false;
        for (std::size_t place = hashOf(item) & mask();; place = (place + 1) & mask()) {
            if (m_places[place] == kEmpty)
                return false;
            if (itemAt(list, m_places[place]) == item)
                return true;
        }
    }

    // The item starting at `offset` (below 4 GiB: lists are far smaller), not yet held.
    void insert(std::string_view list, std::size_t offset) {
        // Grows before the insert that would make the table more than half full. The first insert
        // makes 64 places, and the 33rd insert doubles them to 128.
        if (2 * (m_count + 1) > m_places.size())
            grow(list);
        place(list, std::uint32_t(offset));
        ++m_count;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    std::size_t mask() const { return m_places.size() - 1; }
    static std::size_t hashOf(std::string_view item) { return std::hash<std::string_view>()(item); }
    // An item runs from its offset to the next comma or the list end. Offsets stay valid as the
    // list grows by appending.
    static std::string_view itemAt(std::string_view list, std::uint32_t offset) {
        const std::string_view rest = list.substr(offset);
        return rest.substr(0, rest.find(','));
    }
    void place(std::string_view list, std::uint32_t offset) {
        std::size_t place = hashOf(itemAt(list, offset)) & mask();
        while (m_places[place] != kEmpty)
            place = (place + 1) & mask();
        m_places[place] = offset;
    }
    void grow(std::string_view list) {
        // Every held offset is placed again by hashing its item's bytes, which is why grow needs
        // the current list.
        std::vector<std::uint32_t> old(std::max<std::size_t>(64, 2 * m_places.size()), kEmpty);
        old.swap(m_places);
        for (const std::uint32_t offset : old)
            if (offset != kEmpty)
                place(list, offset);
    }

    std::vector<std::uint32_t> m_places;
    std::size_t m_count = 0;
};

// Repeated items are held once, by their first offset. An empty item between two commas is held
// once too.
ListItemSet itemsOf(std::string_view list) {
    ListItemSet items;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (!items.contains(list, list.substr(start, comma - start)))
            items.insert(list, start);
        start = comma + 1;
    }
    return items;
}

} // namespace

FieldImportResult importFieldRows(FieldStore& store, std::string_view account,
                                  std::string_view text, std::string_view accountList) {
    FieldImportResult result;
    const ListItemSet listed = itemsOf(accountList);
    ListItemSet added;
    // The new addresses are no longer than the text: room for all of them is only
    // address space until written, and the list is never copied while it grows.
    result.added.reserve(text.size());
    std::unique_ptr<FieldStore::Import> import;
    result.rows = readFieldRows(
        text,
        [&](const std::vector<std::string>& names) {
            // A null import marks the store as failed, and every row after it then fails as well.
            result.columns = names.size();
            import = store.beginImport(account, names);
            result.storeFailed = import == nullptr;
        },
        [&](std::string_view address, const std::vector<std::string_view>& values) {
            // A row that fails marks the store as failed, and its address is not collected.
            if (!import || !import->add(address, values)) {
                result.storeFailed = true;
                return;
            }
            // Addresses already in the account list, or already added, still go into the store but
            // are not added again. This keeps each new address once, in file order.
            if (listed.contains(accountList, address) || added.contains(result.added, address))
                return;
            if (!result.added.empty())
                result.added += ',';
            const std::size_t offset = result.added.size();
            result.added += address;
            // The added table holds offsets into result.added itself, so it is handed the grown
            // string on every call.
            added.insert(result.added, offset);
        });
    // A missing import (no header was read) or a failed commit counts as a store failure. A CSV
    // problem alone leaves storeFailed false, so the user sees the line's problem and not the
    // store error.
    if (result.rows.problem != CsvProblem::None || result.storeFailed || !import ||
        !import->commit()) {
        result.storeFailed = result.storeFailed || result.rows.problem == CsvProblem::None;
        result.added = std::string();
        return result;
    }
    result.newCount = added.size();
    return result;
}

// Loads every stored row into a map keyed by address, then walks the list in its order. Each item
// is lower-cased for the lookup and written lower-cased, and empty items are skipped. Stored
// addresses that are not in the list are not written. A row with fewer values than there are
// columns gets empty trailing fields.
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
    // A CSV problem takes precedence over a store failure. ERR_FIELDSOPEN gets the store's file
    // name and an empty problem.
    if (result.rows.problem != CsvProblem::None)
        return fieldRowsProblemText(result.rows);
    if (result.storeFailed)
        return replacePlaceholder(replacePlaceholder(ProgramText("ERR_FIELDSOPEN"), "file",
                                                     kFieldStoreFileName),
                                  "problem", "");
    // Example: 10 rows read, 3 columns, 4 new addresses and 2 skipped lines fill count, columns,
    // new and skipped with 10, 3, 4 and 2.
    std::string text = ProgramText("MSG_FIELDSIMPORTED");
    text = replacePlaceholder(text, "count", std::to_string(result.rows.rows));
    text = replacePlaceholder(text, "columns", std::to_string(result.columns));
    text = replacePlaceholder(text, "new", std::to_string(result.newCount));
    return replacePlaceholder(text, "skipped", std::to_string(result.rows.skipped));
}

} // namespace postvane
