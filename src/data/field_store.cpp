/*
 * Keeps per-account address fields in a SQLite database: accounts get an id, field_columns holds
 * each account's column names in position order, and field_rows holds one blob per lowercased
 * address, the values encoded as length-prefixed strings. Every public method takes the store's
 * recursive lock, because the connection is opened without a mutex of its own. Lookup and Import
 * keep prepared statements for repeated use. An Import holds the lock and one write transaction
 * from beginImport until commit or destruction.
 */
#include "data/field_store.h"

#include "data/address_tokens.h"
#include "data/sqlite_statement.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace postvane {

namespace {

constexpr int kSchemaVersion = 1;
// How long a statement waits on a database locked by another connection before failing.
constexpr int kBusyTimeoutMs = 5000;
// An import's page cache (8 MiB: pages beyond it go to the file before the commit,
// which a million-row import pays no measurable time for, while a larger cache was
// most of its memory), and the cache otherwise (SQLite's default).
constexpr const char* kImportCacheSize = "PRAGMA cache_size=-8192";
constexpr const char* kEverydayCacheSize = "PRAGMA cache_size=-2000";
// Pages of a new store: a click on a field column reads every row of the
// account, and 16 KiB pages make that read about a quarter cheaper than SQLite's 4 KiB
// (fewer reads from the file) while a single address's look-up, which reads one
// page, costs about a tenth more. A store made before keeps its pages.
constexpr const char* kNewStorePageSize = "PRAGMA page_size=16384";

// field_rows stores no column names: the position of each value in the blob matches
// field_columns.position for the same account.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS field_accounts(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS field_columns(
    account INTEGER NOT NULL,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    PRIMARY KEY(account, position)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS field_rows(
    account INTEGER NOT NULL,
    address TEXT NOT NULL,
    fields BLOB NOT NULL,
    PRIMARY KEY(account, address)) WITHOUT ROWID;
)SQL";

// Splits on commas and drops empty items, so "a,,b," gives "a" and "b"; items are not trimmed, and
// an empty list gives no items.
std::vector<std::string_view> listItems(std::string_view list) {
    std::vector<std::string_view> items;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (comma != 0)
            items.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return items;
}

// Calls `visit` with each value of a row's byte form, in order; false when the
// bytes are not such a form (the values before the fault have been visited).
template <typename Visit>
bool forEachFieldValue(std::string_view bytes, Visit&& visit) {
    // Each value is a length in 7-bit groups, lowest first, a set high bit meaning another group
    // follows, then that many bytes. A length of 300 is read from 0xAC (low 44, continue) and 0x02
    // (2 << 7 = 256).
    while (!bytes.empty()) {
        std::size_t length = 0;
        int shift = 0;
        while (true) {
            // The shift check allows at most nine length bytes, shifts 0 to 56.
            if (bytes.empty() || shift > 56)
                return false;
            const unsigned char byte = static_cast<unsigned char>(bytes.front());
            bytes.remove_prefix(1);
            length |= std::size_t(byte & 0x7F) << shift;
            shift += 7;
            if (!(byte & 0x80))
                break;
        }
        // A length running past the remaining bytes marks the form as broken rather than
        // truncating the value.
        if (length > bytes.size())
            return false;
        visit(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return true;
}

} // namespace

std::string encodeFieldValues(const std::vector<std::string_view>& values) {
    std::string bytes;
    appendFieldValues(bytes, values);
    return bytes;
}

void appendFieldValues(std::string& bytes, const std::vector<std::string_view>& values) {
    for (const std::string_view value : values) {
        std::size_t length = value.size();
        do {
            // Writes the inverse of forEachFieldValue: 300 gives 0xAC, then 0x02, and 0 gives the
            // single byte 0x00, so empty values still take one byte.
            const unsigned char low = length & 0x7F;
            length >>= 7;
            bytes += char(low | (length ? 0x80 : 0));
        } while (length);
        bytes.append(value);
    }
}

std::optional<FieldValues> decodeFieldValues(std::string_view bytes, std::size_t count) {
    FieldValues values;
    values.reserve(count);
    const bool whole = forEachFieldValue(bytes, [&values](std::string_view value) {
        values.emplace_back(value);
    });
    if (!whole)
        return std::nullopt;
    // Rows written before later imports added columns hold fewer values; they are padded with
    // empty values, and extra values are dropped, so every result has exactly `count` entries.
    values.resize(count);
    return values;
}

std::optional<std::string_view> fieldValueAt(std::string_view bytes, std::size_t index) {
    std::string_view found;
    std::size_t position = 0;
    const bool whole = forEachFieldValue(bytes, [&](std::string_view value) {
        // Every value is still walked so that a broken tail makes the whole row fail. An index
        // past the last value gives an empty value, not nullopt.
        if (position++ == index)
            found = value;
    });
    if (!whole)
        return std::nullopt;
    return found;
}

std::optional<FieldStore> FieldStore::open(const std::string& path, std::string* problem) {
    const bool inMemory = path == ":memory:";
    if (!inMemory) {
        // The file holds addresses and names: it is created private to the user.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (problem)
            *problem = database ? sqlite3_errmsg(database) : "out of memory";
        // sqlite3_open_v2 can hand back a handle even on failure, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(database);
        return std::nullopt;
    }
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    // From here on the store owns the connection, so each nullopt return closes it through the
    // destructor.
    FieldStore store(database);
    int version = 0;
    {
        Statement statement(database, "PRAGMA user_version");
        if (statement.step())
            version = int(statement.integer(0));
    }
    // Order matters: the page size only takes effect before any table exists, so it runs for a new
    // file (version 0) before the schema. In-memory databases skip it and the journal mode. A
    // newer schema is not touched.
    const bool ready = (inMemory || version != 0 || store.execute(kNewStorePageSize)) &&
                       (inMemory || store.execute("PRAGMA journal_mode=TRUNCATE")) &&
                       store.execute("PRAGMA synchronous=NORMAL") &&
                       (version > kSchemaVersion || store.execute(kSchema)) &&
                       (version != 0 || store.execute("PRAGMA user_version=1"));
    // A newer version is refused even though every step above succeeded.
    if (!ready || version > kSchemaVersion) {
        if (problem)
            *problem = version > kSchemaVersion ? "the database was written by a newer version"
                                                : sqlite3_errmsg(database);
        return std::nullopt;
    }
    return store;
}

FieldStore::FieldStore(sqlite3* database) : m_database(database) {}

FieldStore::FieldStore(FieldStore&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_lock(std::move(other.m_lock)) {}

FieldStore& FieldStore::operator=(FieldStore&& other) noexcept {
    if (this != &other) {
        // The connection held before is closed before taking the other's; the moved-from store
        // keeps null, which its destructor closes harmlessly.
        sqlite3_close(m_database);
        m_database = std::exchange(other.m_database, nullptr);
        m_lock = std::move(other.m_lock);
    }
    return *this;
}

FieldStore::~FieldStore() {
    sqlite3_close(m_database);
}

// Only success is reported; SQLite's message is freed unread.
bool FieldStore::execute(const char* sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(m_database, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    return result == SQLITE_OK;
}

// The id of an account's columns and rows; 0 when it has none (and `create` is false).
std::int64_t FieldStore::accountId(std::string_view account, bool create) {
    // Account names are matched exactly, case included, unlike addresses.
    Statement find(m_database, "SELECT id FROM field_accounts WHERE name=?1");
    if (find.bind(1, account).step())
        return find.integer(0);
    if (!create || !Statement(m_database, "INSERT INTO field_accounts(name) VALUES(?1)")
                        .bind(1, account)
                        .run())
        return 0;
    // With `create`, the new id comes from the insert just run on this connection.
    return sqlite3_last_insert_rowid(m_database);
}

// Names come back in position order, the same order as the values in each row's blob.
std::vector<std::string> FieldStore::columnsOf(std::int64_t id) {
    std::vector<std::string> names;
    Statement statement(m_database,
                        "SELECT name FROM field_columns WHERE account=?1 ORDER BY position");
    statement.bind(1, id);
    while (statement.step())
        names.push_back(statement.text(0));
    return names;
}

std::vector<std::string> FieldStore::columns(std::string_view account) {
    // An unknown account has no columns, not a failure.
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    return id == 0 ? std::vector<std::string>() : columnsOf(id);
}

std::optional<FieldValues> FieldStore::values(std::string_view account, std::string_view address) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return std::nullopt;
    // The column count is read on each call, so values are padded to the account's current
    // columns.
    const std::size_t count = columnsOf(id).size();
    Statement statement(m_database,
                        "SELECT fields FROM field_rows WHERE account=?1 AND address=?2");
    // Rows are keyed by the lowercased address, so any ASCII case finds the row; a missing row
    // gives nullopt, like a broken blob.
    if (!statement.bind(1, id).bind(2, toLowerAscii(address)).step())
        return std::nullopt;
    return decodeFieldValues(statement.blob(0), count);
}

// The account id and column count are fixed when the Lookup is made; columns added by a later
// import are not seen by it.
struct FieldStore::Lookup::State {
    State(FieldStore& owner, sqlite3* database)
        : store(owner),
          select(database, "SELECT fields FROM field_rows WHERE account=?1 AND address=?2") {}
    FieldStore& store;
    Statement select;
    std::int64_t account = 0;
    std::size_t count = 0;
};

std::unique_ptr<FieldStore::Lookup> FieldStore::lookup(std::string_view account) {
    const std::lock_guard guard(*m_lock);
    auto state = std::make_unique<Lookup::State>(*this, m_database);
    state->account = accountId(account, false);
    state->count = state->account == 0 ? 0 : columnsOf(state->account).size();
    return std::unique_ptr<Lookup>(new Lookup(std::move(state)));
}

FieldStore::Lookup::Lookup(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// The statement is finalised under the store's lock: the connection has no mutex
// of its own.
FieldStore::Lookup::~Lookup() {
    // Finalising touches the shared connection, so the State, and with it the statement, is
    // destroyed while the lock is held.
    const std::lock_guard guard(*m_state->store.m_lock);
    m_state.reset();
}

std::optional<FieldValues> FieldStore::Lookup::values(std::string_view address) {
    State& state = *m_state;
    // An account that did not exist when the Lookup was made never matches, even after an import
    // creates it.
    if (state.account == 0)
        return std::nullopt;
    const std::lock_guard guard(*state.store.m_lock);
    const std::string key = toLowerAscii(address);
    std::optional<FieldValues> found;
    if (state.select.bind(1, state.account).bindStatic(2, key).step())
        found = decodeFieldValues(state.select.blob(0), state.count);
    // The reset lets the next call bind again and ends this read.
    state.select.reset();
    return found;
}

// Returns true for an unknown account; rows whose blob is broken are skipped silently.
bool FieldStore::rows(std::string_view account, const FieldRowReader& visit) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return true;
    const std::size_t count = columnsOf(id).size();
    return readRows(id, [&](std::string_view address, std::string_view bytes) {
        if (const std::optional<FieldValues> values = decodeFieldValues(bytes, count))
            visit(address, *values);
    });
}

bool FieldStore::columnValues(std::string_view account, std::size_t column,
                              const FieldColumnReader& visit) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return true;
    // Only the chosen value is read from each blob; a column past a row's values reads as "", a
    // broken blob skips the row.
    return readRows(id, [&](std::string_view address, std::string_view bytes) {
        if (const std::optional<std::string_view> value = fieldValueAt(bytes, column))
            visit(address, *value);
    });
}

// Every row of an account in address order: visit(address, the values' byte form),
// views into the row read.
bool FieldStore::readRows(std::int64_t id, const FieldColumnReader& visit) {
    Statement statement(m_database,
                        "SELECT address, fields FROM field_rows WHERE account=?1 ORDER BY address");
    // Only a failed prepare reports false; a step failure midway just ends the loop.
    if (!statement.ok())
        return false;
    statement.bind(1, id);
    while (statement.step())
        visit(statement.textView(0), statement.blob(1));
    return true;
}

struct FieldStore::Import::State {
    State(FieldStore& owner, sqlite3* database)
        : store(owner), lock(*owner.m_lock),
          insert(database, "INSERT OR REPLACE INTO field_rows(account, address, fields) "
                           "VALUES(?1, ?2, ?3)") {}
    FieldStore& store;
    // Declared before `insert`, so the lock is taken before the statement is prepared and is
    // released only after the statement is finalised.
    std::unique_lock<std::recursive_mutex> lock;
    Statement insert;
    std::int64_t account = 0;
    // positions[i] is where the i-th imported name sits among the account's columns.
    std::vector<std::size_t> positions; // of each imported value among the columns
    std::vector<std::string_view> row;
    std::string bytes; // the encoded row, reused
    bool open = false;
};

std::unique_ptr<FieldStore::Import> FieldStore::beginImport(std::string_view account,
                                                            const std::vector<std::string>& names) {
    auto state = std::make_unique<Import::State>(*this, m_database);
    // Failing here returns before `open` is set, so no rollback is attempted.
    if (!state->insert.ok() || !execute("BEGIN IMMEDIATE"))
        return nullptr;
    state->open = true;
    // An import has a cache of its own until the commit.
    execute(kImportCacheSize);
    auto import = std::unique_ptr<Import>(new Import(std::move(state)));
    Import::State& begun = *import->m_state;
    // The account is created inside the transaction, so a failed import rolls it back too.
    begun.account = accountId(account, true);
    if (begun.account == 0)
        return nullptr;
    std::vector<std::string> known = columnsOf(begun.account);
    Statement addColumn(m_database,
                        "INSERT INTO field_columns(account, position, name) VALUES(?1, ?2, ?3)");
    for (const std::string& name : names) {
        std::size_t position = 0;
        // Imported names match stored ones in any ASCII case; new ones are appended. With stored
        // [City, Name] and names [name, Zip], positions become [1, 2] and Zip is stored at
        // position 2.
        while (position < known.size() && toLowerAscii(known[position]) != toLowerAscii(name))
            ++position;
        if (position == known.size()) {
            if (!addColumn.bind(1, begun.account)
                     .bind(2, std::int64_t(position))
                     .bind(3, name)
                     .run())
                return nullptr;
            known.push_back(name);
        }
        begun.positions.push_back(position);
    }
    // Each row is written with every column of the account, old ones included, each empty unless
    // this import gives it a value.
    begun.row.assign(known.size(), std::string_view());
    return import;
}

FieldStore::Import::Import(std::unique_ptr<State> state) : m_state(std::move(state)) {}

FieldStore::Import::~Import() {
    // A committed import has nothing left to undo; any other, including one that failed inside
    // beginImport after BEGIN, rolls back.
    if (!m_state->open)
        return;
    m_state->store.execute("ROLLBACK");
    m_state->store.execute(kEverydayCacheSize);
}

// Values past the imported names are ignored, and missing ones leave their columns empty. An
// existing row for the address is replaced whole, so columns this import does not name are
// cleared.
bool FieldStore::Import::add(std::string_view address, const std::vector<std::string_view>& values) {
    State& state = *m_state;
    std::fill(state.row.begin(), state.row.end(), std::string_view());
    for (std::size_t index = 0; index < values.size() && index < state.positions.size(); ++index)
        state.row[state.positions[index]] = values[index];
    state.bytes.clear();
    appendFieldValues(state.bytes, state.row);
    return state.insert.bind(1, state.account)
        .bindStatic(2, address)
        .bindStaticBlob(3, state.bytes)
        .run();
}

bool FieldStore::Import::commit() {
    // A failed COMMIT leaves `open` set, so the destructor still rolls back.
    if (!m_state->open || !m_state->store.execute("COMMIT"))
        return false;
    m_state->open = false;
    // The import's pages go: the store stays open beside the window for long.
    m_state->store.execute(kEverydayCacheSize);
    return true;
}

bool FieldStore::removeAddresses(std::string_view account,
                                 const std::vector<std::string>& addresses) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return true;
    Statement remove(m_database, "DELETE FROM field_rows WHERE account=?1 AND address=?2");
    // All addresses go in one transaction: any failure rolls back every delete.
    if (!remove.ok() || !execute("BEGIN IMMEDIATE"))
        return false;
    for (const std::string& address : addresses)
        if (!remove.bind(1, id).bind(2, toLowerAscii(address)).run()) {
            execute("ROLLBACK");
            return false;
        }
    return execute("COMMIT");
}

// Keeps only rows whose address is in the comma list, in any case; an empty list removes every row
// of the account.
bool FieldStore::keepOnly(std::string_view account, std::string_view list) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return true;
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    const auto rolledBack = [this] { execute("ROLLBACK"); return false; };
    // The temporary table lives with the connection and is emptied before and after use, so each
    // call starts empty.
    if (!execute("CREATE TEMP TABLE IF NOT EXISTS field_keep(address TEXT PRIMARY KEY) WITHOUT ROWID") ||
        !execute("DELETE FROM field_keep"))
        return rolledBack();
    Statement keep(m_database, "INSERT OR IGNORE INTO field_keep(address) VALUES(?1)");
    for (const std::string_view item : listItems(list))
        if (!keep.bind(1, toLowerAscii(item)).run())
            return rolledBack();
    Statement remove(m_database, "DELETE FROM field_rows WHERE account=?1 AND address NOT IN "
                                 "(SELECT address FROM field_keep)");
    if (!remove.bind(1, id).run() || !execute("DELETE FROM field_keep"))
        return rolledBack();
    return execute("COMMIT");
}

bool FieldStore::renameAddress(std::string_view account, std::string_view from,
                               std::string_view to) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    // The same address in another case is a no-op.
    if (id == 0 || toLowerAscii(from) == toLowerAscii(to))
        return true;
    // OR REPLACE means an existing row for `to` is overwritten by the row of `from`.
    return Statement(m_database, "UPDATE OR REPLACE field_rows SET address=?3 "
                                 "WHERE account=?1 AND address=?2")
        .bind(1, id)
        .bind(2, toLowerAscii(from))
        .bind(3, toLowerAscii(to))
        .run();
}

bool FieldStore::renameAccount(std::string_view from, std::string_view to) {
    const std::lock_guard guard(*m_lock);
    if (from == to)
        return true;
    // The target account's rows and columns are deleted first, in their own committed transaction,
    // so the rename cannot clash with the unique name. The lock is recursive, so removeAccount can
    // take it again.
    if (!removeAccount(to))
        return false;
    return Statement(m_database, "UPDATE field_accounts SET name=?2 WHERE name=?1")
        .bind(1, from)
        .bind(2, to)
        .run();
}

bool FieldStore::removeAccount(std::string_view account) {
    const std::lock_guard guard(*m_lock);
    const std::int64_t id = accountId(account, false);
    if (id == 0)
        return true;
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    // Rows, then columns, then the account row, all in one transaction, so an account is never
    // left half removed.
    const bool removed =
        Statement(m_database, "DELETE FROM field_rows WHERE account=?1").bind(1, id).run() &&
        Statement(m_database, "DELETE FROM field_columns WHERE account=?1").bind(1, id).run() &&
        Statement(m_database, "DELETE FROM field_accounts WHERE id=?1").bind(1, id).run();
    if (!removed) {
        execute("ROLLBACK");
        return false;
    }
    return execute("COMMIT");
}

bool FieldStore::writeImage(const std::string& path) {
    const std::lock_guard guard(*m_lock);
    // SQLite's VACUUM INTO writes a compacted copy of the whole database to `path`.
    return Statement(m_database, "VACUUM INTO ?1").bind(1, path).run();
}

bool FieldStore::replaceFromImage(const std::string& path) {
    const std::lock_guard guard(*m_lock);
    // Attached outside a transaction; the image must have the same three tables.
    if (!Statement(m_database, "ATTACH DATABASE ?1 AS image").bind(1, path).run())
        return false;
    bool replaced = execute("BEGIN IMMEDIATE");
    if (replaced) {
        // Ids are copied as they are, so the account numbers in the copied columns and rows still
        // match their accounts.
        replaced = execute("DELETE FROM field_rows") && execute("DELETE FROM field_columns") &&
                   execute("DELETE FROM field_accounts") &&
                   execute("INSERT INTO field_accounts(id, name) "
                           "SELECT id, name FROM image.field_accounts") &&
                   execute("INSERT INTO field_columns(account, position, name) "
                           "SELECT account, position, name FROM image.field_columns") &&
                   execute("INSERT INTO field_rows(account, address, fields) "
                           "SELECT account, address, fields FROM image.field_rows");
        execute(replaced ? "COMMIT" : "ROLLBACK");
    }
    // Detached whether or not the copy worked, so a later call can attach under the same name
    // again.
    execute("DETACH DATABASE image");
    return replaced;
}

std::vector<std::string> FieldStore::accounts() {
    const std::lock_guard guard(*m_lock);
    std::vector<std::string> names;
    // Ordered by name, which is case-sensitive under SQLite's default collation.
    Statement statement(m_database, "SELECT name FROM field_accounts ORDER BY name");
    while (statement.step())
        names.push_back(statement.text(0));
    return names;
}

} // namespace postvane
