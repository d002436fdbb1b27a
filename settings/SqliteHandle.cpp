/*
 * Thin owning wrappers over the SQLite C calls: SqliteDatabase holds the connection handle and
 * Statement a prepared statement bound to it. A caller prepares a Statement, binds its values,
 * calls Step until it returns false, and calls Reset before running it again. Every failing call
 * ends in SqliteDatabase::Fail, which turns the connection's last error code into an Error. A
 * Statement keeps a reference to its database, so it must be destroyed before that database is.
 */
#include "SqliteHandle.h"

#include <algorithm>
#include <cctype>

namespace db {

// Reset first closes any handle still open, so reopening never leaks one. A missing file fails
// with SQLITE_CANTOPEN unless create adds SQLITE_OPEN_CREATE.
void SqliteDatabase::Open(const std::string& path, bool create)
{
    Reset();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int status = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (status != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle carries the
        // detailed message. Without a handle, only the status code can be described. The handle is
        // closed before the throw either way.
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(status);
        Reset();
        throw Error(message);
    }
}

void SqliteDatabase::Reset()
{
    if (handle) sqlite3_close_v2(handle);
    handle = nullptr;
}

// sqlite3_exec runs each semicolon-separated statement in turn and stops at the first one that
// fails. Statements already run stay run.
void SqliteDatabase::Execute(const std::string& sql)
{
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

namespace {

// This layer has no Qt: its texts are only marked for the translation files
// and are translated where the error is shown (context "db::Error").
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
// Changing kLockWaitMs stops compilation here until the message and this assert are both updated.
static_assert(kLockWaitMs == 2000, "the text below names the wait");
constexpr const char* kLockedText =
    QT_TRANSLATE_NOOP("db::Error", "对不起,设置文件被其它软件锁定,等待2秒后仍无法读写,本次没有保存任何更改!");
constexpr const char* kReadOnlyText =
    QT_TRANSLATE_NOOP("db::Error", "对不起,设置文件或它所在的文件夹是只读的,无法保存,本次没有保存任何更改!");

}  // namespace

// The error code read here belongs to the most recent failed call on this connection, so Fail must
// be called straight after that call. BUSY and LOCKED lead to one message, READONLY and CANTOPEN
// to another, and any other code to SQLite's own text.
void SqliteDatabase::Fail() const
{
    switch (sqlite3_errcode(handle)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(kLockedText);
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:  // a journal beside the file cannot be made
        throw Error(kReadOnlyText);
    default:
        throw Error(sqlite3_errmsg(handle));
    }
}

Statement::Statement(const SqliteDatabase& database, std::string_view sql) : database(database)
{
    // The length is passed explicitly, so the string_view need not end in a NUL. Only the first
    // statement in sql is prepared, and any tail is ignored.
    if (sqlite3_prepare_v2(database.Get(), sql.data(), static_cast<int>(sql.size()), &handle, nullptr) != SQLITE_OK)
        database.Fail();
}

Statement::~Statement() { sqlite3_finalize(handle); }

void Statement::BindNull(int index)
{
    if (sqlite3_bind_null(handle, index) != SQLITE_OK) database.Fail();
}

void Statement::BindInteger(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(handle, index, value) != SQLITE_OK) database.Fail();
}

void Statement::BindText(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may go away as soon as this call
    // returns.
    if (sqlite3_bind_text(handle, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        database.Fail();
}

// An int32 binds as an integer and a string as text. Any other alternative of Value binds as NULL.
void Statement::Bind(int index, const Value& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value)) BindInteger(index, *number);
    else if (const auto* text = std::get_if<std::string>(&value)) BindText(index, *text);
    else BindNull(index);
}

// Step returns true once per result row and false at the end. A statement with no result, such as
// an INSERT, returns false on success.
bool Statement::Step()
{
    const int status = sqlite3_step(handle);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    database.Fail();
}

void Statement::Reset() { sqlite3_reset(handle); }

int Statement::ColumnCount() const { return sqlite3_column_count(handle); }

int Statement::Type(int column) const { return sqlite3_column_type(handle, column); }

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(handle, column); }

// The byte count keeps embedded NULs in the result. A NULL column has no text pointer, so it reads
// as an empty string.
std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle, column))) : std::string();
}

// Each quote character inside the text is doubled. For example, a"b with quote " becomes "a""b".
std::string Quoted(std::string_view text, char quote)
{
    std::string quoted(1, quote);
    for (const char c : text) {
        quoted += c;
        if (c == quote) quoted += quote;
    }
    return quoted + quote;
}

// The four-iterator std::equal returns false when the lengths differ. Casting to unsigned char
// keeps bytes above 127 valid arguments to tolower.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace db
