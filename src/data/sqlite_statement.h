// sqlite_statement: one prepared SQLite statement, finalised at the end of its
// scope - the shared helper of the databases of the core (the mailout record, the
// address fields). Values are always bound as parameters, never written into SQL.
//
//   Statement(database, sql)  prepares `sql`; ok() is false when it could not be
//   bind(index, value)        binds an integer or a text (copied) to ?index
//   bindTextOrNull(i, text)   NULL for an empty text
//   bindBlob(index, bytes)    binds bytes (copied)
//   bindStatic(i, text), bindStaticBlob(i, bytes)
//                             the same without a copy (valid until the run)
//   step()                    true while a row is there
//   run()                     runs to the end and resets; true when it ended well
//   reset()                   resets it for the next binding
//   integer(column), text(column), blob(column), textView(column)
//                             the values of the current row (a view lasts until
//                             the next step)
// One statement belongs to one thread at a time (the connection's own mutex
// guards SQLite itself).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_statement != nullptr; }
    Statement& bind(int index, std::int64_t value) {
        if (m_statement)
            sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& bind(int index, std::string_view text) {
        if (m_statement)
            sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindTextOrNull(int index, std::string_view text) {
        if (text.empty()) {
            if (m_statement)
                sqlite3_bind_null(m_statement, index);
            return *this;
        }
        return bind(index, text);
    }
    // Bound without a copy: `text` must stay unchanged until the statement has run.
    Statement& bindStatic(int index, std::string_view text) {
        if (m_statement)
            sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& bindStaticBlob(int index, std::string_view bytes) {
        if (m_statement)
            sqlite3_bind_blob(m_statement, index, bytes.data(), int(bytes.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& bindBlob(int index, std::string_view bytes) {
        if (m_statement)
            sqlite3_bind_blob(m_statement, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void reset() {
        if (m_statement)
            sqlite3_reset(m_statement);
    }
    // True while a row is there.
    bool step() { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    // True when the statement ran to its end.
    bool run() {
        if (!m_statement)
            return false;
        const int result = sqlite3_step(m_statement);
        sqlite3_reset(m_statement);
        return result == SQLITE_DONE;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(m_statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value),
                                   std::size_t(sqlite3_column_bytes(m_statement, column)))
                     : std::string();
    }
    std::string_view textView(int column) const {
        const unsigned char* value = sqlite3_column_text(m_statement, column);
        return value ? std::string_view(reinterpret_cast<const char*>(value),
                                        std::size_t(sqlite3_column_bytes(m_statement, column)))
                     : std::string_view();
    }
    std::string_view blob(int column) const {
        const void* value = sqlite3_column_blob(m_statement, column);
        return value ? std::string_view(static_cast<const char*>(value),
                                        std::size_t(sqlite3_column_bytes(m_statement, column)))
                     : std::string_view();
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace postvane
