#include "SqliteHandle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace db {
namespace {

// The one provider name this layer stands in for.
constexpr std::string_view kProvider = "Microsoft.Jet.OLEDB.4.0";

// Trims whitespace at both ends and returns a view into the same text; empty or all-blank input
// gives an empty view.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Reads one value from at: either quoted ("..." or '...', the quote doubled
// inside) or plain up to the next ";". Leaves at after the ";".
std::string ReadValue(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ') ++at;
    std::string value;
    // Example: from 'a''b';x the doubled quote becomes one, so the value is a'b and at stops on x.
    // A quoted value may hold a ";".
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const char quote = text[at++];
        while (at < text.size()) {
            if (text[at] == quote) {
                if (at + 1 < text.size() && text[at + 1] == quote) {
                    value += quote;
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            value += text[at++];
        }
        while (at < text.size() && text[at] != ';') ++at;
    } else {
        // find gives npos when no ";" follows, and min clamps it so the last piece runs to the end
        // of the text.
        const std::size_t end = std::min(text.find(';', at), text.size());
        value = TrimBlanks(text.substr(at, end - at));
        at = end;
    }
    // With no trailing ";" at stays at text.size(), which ends the caller's loop.
    if (at < text.size()) ++at;  // the ";"
    return value;
}

}  // namespace

// Keys are trimmed and compared ignoring case. Unknown keys are dropped, and a repeated key keeps
// its last value. Example: "Data Source = 'a;b.db' ;x=1" gives dataSource a;b.db.
ConnectionParts ParseConnectionString(std::string_view text)
{
    ConnectionParts parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        const std::size_t semicolon = text.find(';', at);
        // A ";" before the next "=", or no "=" at all, marks a piece with no value.
        if (equals == std::string_view::npos || semicolon < equals) {
            // A piece without a value: skip it.
            at = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
            continue;
        }
        const std::string_view key = TrimBlanks(text.substr(at, equals - at));
        at = equals + 1;
        std::string value = ReadValue(text, at);
        if (SameIgnoringCase(key, "Provider")) parts.provider = std::move(value);
        else if (SameIgnoringCase(key, "Data Source")) parts.dataSource = std::move(value);
        else if (SameIgnoringCase(key, "Jet OLEDB:Database Password")) parts.password = std::move(value);
    }
    return parts;
}

Connection::Connection() : impl(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

void Connection::SetConnectionString(std::string text)
{
    // The string cannot change while open, so the handle always belongs to the file parsed at
    // Open.
    if (Connected()) throw Error("Operation is not allowed when the object is open.");
    impl->connectionString = std::move(text);
}

const std::string& Connection::ConnectionString() const { return impl->connectionString; }

void Connection::Open()
{
    if (Connected()) return;
    const ConnectionParts parts = ParseConnectionString(impl->connectionString);
    // A wrong provider throws before the file is touched at all.
    if (!SameIgnoringCase(parts.provider, kProvider))
        throw Error("Provider cannot be found. It may not be properly installed.");
    std::error_code ignored;
    // The error_code overload makes a missing or unreadable path read as false instead of throwing
    // filesystem_error.
    if (parts.dataSource.empty() || !std::filesystem::is_regular_file(parts.dataSource, ignored))
        throw Error("Could not find file '" + parts.dataSource + "'.");

    SqliteDatabase& database = impl->database;
    database.Open(parts.dataSource, false);
    try {
        // The key is set before anything else reads the file.
        database.Execute("PRAGMA key = " + Quoted(parts.password, '\''));
        // Another program may hold the file: wait on its lock a while.
        sqlite3_busy_timeout(database.Get(), kLockWaitMs);
        // The key is only tried on the first read: a wrong one reads as no database.
        if (sqlite3_exec(database.Get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // A wrong key surfaces here as SQLITE_NOTADB and gets its own message; any other
            // failure goes through Fail.
            if (sqlite3_extended_errcode(database.Get()) == SQLITE_NOTADB) throw Error("Not a valid password.");
            database.Fail();
        }
        // Each post is on disk when it returns.
        database.Execute("PRAGMA synchronous = FULL");
    } catch (...) {
        // A failure after the file was opened resets the handle, as Close does, before rethrowing,
        // so a failed Open is not left looking connected.
        database.Reset();
        throw;
    }
}

void Connection::Close() { impl->database.Reset(); }

bool Connection::Connected() const { return impl->database.Get() != nullptr; }

SqliteDatabase& Connection::Impl::OpenDatabase()
{
    if (!database.Get())
        throw Error("Connection cannot be used to perform this operation. It is either closed or invalid in this "
                    "context.");
    return database;
}

bool Connection::HasTable(std::string_view name) const
{
    // COLLATE NOCASE makes the match ignore letter case. Only rows of type 'table' count, so an
    // index or view of that name does not. Step is true when such a row exists.
    Statement find(impl->OpenDatabase(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    find.BindText(1, name);
    return find.Step();
}

void Connection::Execute(std::string_view sql, const std::vector<Value>& values)
{
    Statement statement(impl->OpenDatabase(), sql);
    // Values are bound to the "?" marks 1 to n in order.
    for (std::size_t i = 0; i < values.size(); ++i) statement.Bind(static_cast<int>(i) + 1, values[i]);
    statement.Step();
}

// IMMEDIATE takes the write lock at the start, so a busy file is waited on
// here rather than failing half-way through the changes.
Transaction::Transaction(Connection& connection) : connection(connection)
{
    connection.impl->OpenDatabase().Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // A destructor must not throw, so ROLLBACK goes straight through sqlite3_exec and its result
    // is ignored. It runs only when Commit did not finish and the connection is still open.
    if (open && connection.Connected())
        sqlite3_exec(connection.impl->database.Get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    connection.impl->OpenDatabase().Execute("COMMIT");
    // open is cleared only after COMMIT succeeded, so a throwing Commit leaves the rollback to the
    // destructor.
    open = false;
}

std::string Connection::Pragma(std::string_view name) const
{
    Statement pragma(impl->OpenDatabase(), "PRAGMA " + std::string(name));
    return pragma.Step() ? pragma.Text(0) : std::string();
}

}  // namespace db
