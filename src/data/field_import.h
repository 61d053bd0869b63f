// field_import: a CSV list with fields (field_rows.h) taken into the field store
// of an account (field_store.h) as one transaction, with the addresses the
// account's list does not hold yet.
//
//   importFieldRows(store, account, text, accountList)
//          reads `text` (UTF-8) and imports every row; on any problem (a line of
//          the file, or the store) nothing is imported. `added` is the new
//          addresses joined by "," in file order, each once - the caller appends
//          them to the list (address_changes.h) only on success
//   fieldRowsCsv(store, account, list)
//          the account's list as a CSV text: "email" and the field names, then one
//          line per item of the "," separated `list` (in list order) with its
//          values ("" where it has none); lines end in CR LF - what
//          importFieldRows reads back to the same rows
//   fieldImportText(result)
//          the user's text: MSG_FIELDSIMPORTED, the line's problem, or ERR_FIELDSOPEN
// Thread: the caller's; the store serialises itself.
#pragma once

#include "data/field_rows.h"
#include "data/field_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

// The largest list with fields read (a member list of a million rows and more).
inline constexpr std::uint64_t kFieldListFileLimit = std::uint64_t(256) * 1024 * 1024;

struct FieldImportResult {
    FieldRowsResult rows;
    std::size_t columns = 0;
    std::size_t newCount = 0;
    std::string added;
    bool storeFailed = false;

    bool ok() const { return rows.problem == CsvProblem::None && !storeFailed; }
};

FieldImportResult importFieldRows(FieldStore& store, std::string_view account,
                                  std::string_view text, std::string_view accountList);
std::string fieldImportText(const FieldImportResult& result);
std::string fieldRowsCsv(FieldStore& store, std::string_view account, std::string_view list);

} // namespace postvane
