// field_store: the fields of each account's addresses (the columns of an imported
// CSV list: first name, city ...), in an SQLite database beside the accounts file
// (kFieldStoreFileName in the data folder, record_file_names.h), or in memory (path ":memory:") for a
// command-mode run.
//
// An account has an ordered list of column names (compared in any case); every
// address (lower case) has one value per column ("" where it has none). The
// address list itself stays in the accounts file; this store only adds values.
//
//   FieldStore::open(path, problem)
//          opens or creates the database (file mode 0600); nullopt with `problem`
//   columns(account)            the column names, in order
//   values(account, address)    the address's values in column order; nullopt when
//                               the address has no row
//   lookup(account)             a reader of one account's values with its statement
//                               prepared once (a mailout asks for every recipient):
//                               values(address) as above; it must not outlive the
//                               store, and sees the columns as they were when made
//   rows(account, visit)        every row, in address order: visit(address, values)
//   columnValues(account, column, visit)
//                               every row's value of one column (0 = the first), in
//                               address order: visit(address, value), both views
//                               into the row read that last only for the call; the
//                               row's other values are not copied
//   beginImport(account, names) an import in one transaction: add(address, values)
//                               with values in the order of `names`; names the
//                               account lacks are appended to its columns. A
//                               re-imported address gets the values of the import
//                               (columns the import lacks become ""). commit() makes
//                               it all durable; an import destroyed uncommitted
//                               leaves the store as it was
//   removeAddresses(account, addresses)   their rows go
//   keepOnly(account, list)     rows whose address is not an item of the ","
//                               separated list go (after deletions in the list)
//   renameAddress(account, from, to)      the row of `from` becomes the row of `to`
//                               (an existing row of `to` is replaced)
//   renameAccount(from, to), removeAccount(account)
//   accounts()                  every account that has columns
//   writeImage(path)            a copy of the whole store as a database file at
//                               `path` (which must not exist), for a backup
//   replaceFromImage(path)      every account's columns and rows replaced by those
//                               of the database file at `path` (such a copy), in one
//                               transaction; false (nothing changed) when that file
//                               is not such a database
// Every statement is parameterised; no text from outside becomes SQL. Calls are
// serialised by an internal mutex (the only one: the SQLite connection is opened
// without its own, which would be taken again for every value read), so the
// window and a mailout worker may share a store; an import holds the store until
// it is committed or destroyed.
#pragma once

#include "data/record_file_names.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace postvane {

using FieldValues = std::vector<std::string>;
using FieldRowReader =
    std::function<void(std::string_view address, const FieldValues& values)>;
using FieldColumnReader = std::function<void(std::string_view address, std::string_view value)>;

class FieldStore {
public:
    class Import;
    class Lookup;

    static std::optional<FieldStore> open(const std::string& path, std::string* problem = nullptr);
    FieldStore(FieldStore&& other) noexcept;
    FieldStore& operator=(FieldStore&& other) noexcept;
    ~FieldStore();

    std::vector<std::string> columns(std::string_view account);
    std::optional<FieldValues> values(std::string_view account, std::string_view address);
    std::unique_ptr<Lookup> lookup(std::string_view account);
    bool rows(std::string_view account, const FieldRowReader& visit);
    bool columnValues(std::string_view account, std::size_t column, const FieldColumnReader& visit);
    std::unique_ptr<Import> beginImport(std::string_view account,
                                        const std::vector<std::string>& names);
    bool removeAddresses(std::string_view account, const std::vector<std::string>& addresses);
    bool keepOnly(std::string_view account, std::string_view list);
    bool renameAddress(std::string_view account, std::string_view from, std::string_view to);
    bool renameAccount(std::string_view from, std::string_view to);
    bool removeAccount(std::string_view account);
    std::vector<std::string> accounts();
    bool writeImage(const std::string& path);
    bool replaceFromImage(const std::string& path);

private:
    explicit FieldStore(sqlite3* database);
    bool execute(const char* sql);
    std::int64_t accountId(std::string_view account, bool create);
    std::vector<std::string> columnsOf(std::int64_t id);
    bool readRows(std::int64_t id, const FieldColumnReader& visit);

    sqlite3* m_database = nullptr;
    std::unique_ptr<std::recursive_mutex> m_lock = std::make_unique<std::recursive_mutex>();
};

class FieldStore::Import {
public:
    ~Import();
    bool add(std::string_view address, const std::vector<std::string_view>& values);
    bool commit();

private:
    friend class FieldStore;
    struct State;
    explicit Import(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

class FieldStore::Lookup {
public:
    ~Lookup();
    std::optional<FieldValues> values(std::string_view address);

private:
    friend class FieldStore;
    struct State;
    explicit Lookup(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// The byte form of a row's values in the store: each value as its length (7 bits
// a byte, high bit = more) and its bytes. decodeFieldValues gives `count` values
// (missing ones ""); nullopt for bytes that are not such a form. fieldValueAt gives
// value `index` of such bytes as a view into them ("" when missing), nullopt when
// the bytes are not such a form.
std::string encodeFieldValues(const std::vector<std::string_view>& values);
void appendFieldValues(std::string& bytes, const std::vector<std::string_view>& values);
std::optional<FieldValues> decodeFieldValues(std::string_view bytes, std::size_t count);
std::optional<std::string_view> fieldValueAt(std::string_view bytes, std::size_t index);

} // namespace postvane
