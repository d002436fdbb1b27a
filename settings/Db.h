#pragma once
// The settings database layer: one password-protected connection and
// client-side snapshot queries over it, with the operations the panel needs
// (navigation, insert, edit, post, delete, per-column read-only flags).
// Texts are UTF-8. Every failure throws db::Error with a provider-style message.
// Pure C++ over SQLCipher; no Qt.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace db {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that the text-to-integer rule refuses: "'%s' is not a valid integer value".
class ConvertError : public Error {
public:
    using Error::Error;
};

// The text-to-integer rule: leading blanks, an optional sign, then decimal
// digits or hexadecimal digits after "$", "x" or "0x"; nothing after the
// digits; the value fits 32 bits. Throws ConvertError.
std::int32_t TextToInteger(std::string_view text);

// A column's value, or one handed to a statement: empty, an integer or a text.
using Value = std::variant<std::monostate, std::int32_t, std::string>;

// What a column must be for its query to open: INTEGER or TEXT affinity.
enum class FieldKind { Integer, Text };

// "Provider=...;Data Source=...;...;Jet OLEDB:Database Password=..." pieces.
struct ConnectionParts {
    std::string provider;
    std::string dataSource;
    std::string password;
};
ConnectionParts ParseConnectionString(std::string_view text);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetConnectionString(std::string text);
    const std::string& ConnectionString() const;
    void Open();            // throws Error: missing file, wrong password, no provider
    void Close();           // nothing when not open
    bool Connected() const;
    // Whether the file holds a table of that name (letter case ignored).
    // Only reads: asking never changes the file. Throws Error when not open.
    bool HasTable(std::string_view name) const;
    // Runs one statement that changes the file itself, such as the CREATE
    // TABLE of a feature's first save, each "?" bound to the next value; on
    // disk when it returns (or with its Transaction's Commit). Throws Error.
    void Execute(std::string_view sql, const std::vector<Value>& values = {});
    // What a PRAGMA of this connection answers, such as "synchronous": for
    // checking how the file is written. Throws Error when not open.
    std::string Pragma(std::string_view name) const;

private:
    friend class Query;
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Groups the changes made on a connection while it lives: they reach the
// file together, durably, when Commit returns, or not at all when it ends
// without Commit (an error on the way). Waits on another program's lock
// like any write.
class Transaction {
public:
    explicit Transaction(Connection& connection);  // throws Error
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();  // throws Error; the changes are then rolled back

private:
    Connection& connection;
    bool open = true;
};

class Query;

// One column of a query's current row.
class Field {
public:
    const std::string& FieldName() const;
    bool IsNull() const;
    std::string AsString() const;          // empty column: ""
    std::int32_t AsInteger() const;        // empty column: 0
    void SetAsString(std::string_view value);  // integer column: text-to-integer rule
    void SetAsInteger(std::int32_t value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);

private:
    friend class Query;
    Field(Query& owner, int column);
    Query* owner;
    int column;
};

class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void SetSql(std::string text);          // "select * from <table>"
    // The columns the query needs, in order; each must exist with its kind
    // when the query opens. maxChars > 0 limits what a text column takes.
    // Without declarations every column of the table is taken as it is.
    Field& DeclareField(std::string name, FieldKind kind, int maxChars = 0);
    // Rows come back in ascending order of this column (then of insertion);
    // without it, in insertion order.
    void SetOrderColumn(std::string name);
    void Open();                            // fetches every row; throws Error
    void Close();
    bool Active() const;

    int RecordCount() const;
    int RecNo() const;                      // 0-based current row, -1 when none
    void MoveTo(int row);                   // posts a pending change first
    void First();
    void Next();
    bool Eof() const;

    enum class State { Inactive, Browse, Edit, Insert };
    State GetState() const;
    void Insert();                          // new row, after all others once posted
    void Edit();                            // on an empty snapshot: Insert
    void Post();                            // durable when it returns
    void Cancel();
    void Delete();                          // next row becomes current, else previous

    int FieldCount() const;
    Field& Fields(int column);
    Field& FieldByName(std::string_view name);  // throws Error when missing
    // Any row's column as text, without moving; the current row shows its
    // pending change. For grids that paint every row.
    std::string CellText(int row, int column) const;

private:
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace db
