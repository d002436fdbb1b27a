#pragma once
// Owning wrappers of the SQLCipher connection and statement handles, shared
// by the database layer's connection and queries, with the quoting and name
// comparison they share. Internal to settings/.

#include "Db.h"

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace db {

// How long a statement waits for another program's lock on the file before
// it gives up: long enough for another program's short write, short enough
// that the panel does not seem to hang.
inline constexpr int kLockWaitMs = 2000;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase() { Reset(); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens an existing file for reading and writing; never creates one
    // unless create is set.
    void Open(const std::string& path, bool create);
    void Reset();
    sqlite3* Get() const { return handle; }
    void Execute(const std::string& sql);  // throws Error with SQLite's message
    // Throws Error for the last failure: SQLite's message, except for a file
    // that is locked or may not be written, which the operator is told plainly.
    [[noreturn]] void Fail() const;

private:
    sqlite3* handle = nullptr;
};

class Statement {
public:
    Statement(const SqliteDatabase& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindNull(int index);
    void BindInteger(int index, std::int64_t value);
    void BindText(int index, std::string_view value);
    void Bind(int index, const Value& value);
    bool Step();  // true while a row is there; throws Error
    void Reset();  // ready to run again with new bindings
    int ColumnCount() const;
    int Type(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL...
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

private:
    const SqliteDatabase& database;
    sqlite3_stmt* handle = nullptr;
};

// Text between two quote characters, each one inside doubled: how SQL and
// the connection string both take a value verbatim.
std::string Quoted(std::string_view text, char quote);
// A name for SQL: "name" with inner quotes doubled.
inline std::string QuoteName(std::string_view name) { return Quoted(name, '"'); }

// Names and keys of this layer compare as SQL names do: ASCII letters without case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace db

namespace db {

struct Connection::Impl {
    std::string connectionString;
    SqliteDatabase database;

    // The open database; throws Error when the connection is closed.
    SqliteDatabase& OpenDatabase();
};

}  // namespace db
