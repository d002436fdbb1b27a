/*
 * Keeps a client-side snapshot of one table. Open checks "select * from <table>", matches or
 * adopts the columns, and loads every row with its rowid into memory. Navigation and reads work on
 * that vector. Edit and Insert copy into a single buffer row, Field setters change only the
 * buffer, and Post writes it to the file by rowid and then reads the stored row back. MoveTo,
 * First, Next and Insert post a pending change before they act. Field objects hold only their
 * Query and a column index and read through CurrentValue.
 */
#include "SqliteHandle.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <variant>
#include <vector>

namespace db {
namespace {

// rowid finds the row in the file for update and delete; values run parallel to the query's
// columns.
struct Row {
    std::int64_t rowid = 0;
    std::vector<Value> values;
};

// maxChars 0 means no limit. readOnly is checked only when a value is set.
struct Column {
    std::string name;
    FieldKind kind;
    int maxChars;
    bool readOnly = false;
};

// Uppercases byte by byte, so the declared-type tests below ignore letter case.
std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// SQLite's rules for the affinity of a declared type, as far as they matter
// here: only INTEGER and TEXT are accepted.
std::string_view AffinityName(const std::string& declaredType)
{
    const std::string type = Upper(declaredType);
    // Examples: "BIGINT" is Integer, "VARCHAR(30)" is Text, "" is Blob, "DOUBLE" is Real and
    // "DECIMAL" is Numeric. Order matters: a type containing "INT" is Integer whatever else it
    // contains.
    if (type.find("INT") != std::string::npos) return "Integer";
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
        type.find("TEXT") != std::string::npos)
        return "Text";
    if (type.empty() || type.find("BLOB") != std::string::npos) return "Blob";
    if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
        type.find("DOUB") != std::string::npos)
        return "Real";
    return "Numeric";
}

std::string_view KindName(FieldKind kind) { return kind == FieldKind::Integer ? "Integer" : "Text"; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). Example: "é" is two bytes but
// counts 1.
std::size_t CharCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ValueText(const Value& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace

struct Query::Impl {
    Impl(Connection& connection, Query& self) : connection(connection), self(self) {}

    Connection& connection;
    Query& self;
    std::string sql;
    std::string table;
    std::string orderColumn;
    std::vector<Column> columns;
    std::vector<std::unique_ptr<Field>> fields;
    bool declared = false;
    bool active = false;
    std::vector<Row> rows;
    // -1 whenever the snapshot has no row.
    int current = -1;
    bool eof = true;
    State state = State::Inactive;
    Row buffer;  // the row being inserted or changed

    // Each call goes through OpenDatabase, so a closed connection throws here too.
    const SqliteDatabase& Database() const { return connection.impl->OpenDatabase(); }

    void RequireActive() const
    {
        if (!active) throw Error("Cannot perform this operation on a closed dataset");
    }

    // columns and fields grow together, so a Field's index always names its column. The Fields sit
    // in unique_ptrs, so references handed out stay valid while the vector grows.
    Field& AddColumn(std::string name, FieldKind kind, int maxChars)
    {
        columns.push_back(Column{std::move(name), kind, maxChars});
        fields.push_back(std::unique_ptr<Field>(new Field(self, static_cast<int>(columns.size()) - 1)));
        return *fields.back();
    }

    // The rows as ReadRow takes them: the rowid first, then the columns.
    std::string SelectRows() const
    {
        // Example: columns Name and Port of table Lines give SELECT rowid, Name, Port FROM Lines,
        // each name passed through QuoteName.
        std::string sql = "SELECT rowid";
        for (const Column& column : columns) sql += ", " + QuoteName(column.name);
        return sql + " FROM " + QuoteName(table);
    }

    // Checks the table against the declared columns, or takes its columns
    // as they are when none were declared.
    void CheckColumns()
    {
        // table_info returns one row per table column, with the name in column 1 and the declared
        // type in column 2.
        Statement info(Database(), "PRAGMA table_info(" + QuoteName(table) + ")");
        std::vector<std::pair<std::string, std::string>> found;  // name, declared type
        while (info.Step()) found.emplace_back(info.Text(1), info.Text(2));
        // No rows means the table does not exist.
        if (found.empty())
            throw Error("The Microsoft Jet database engine cannot find the input table or query '" + table +
                        "'. Make sure it exists and that its name is spelled correctly.");
        // Without declarations the fields are rebuilt on every Open: Integer affinity becomes
        // Integer, anything else becomes Text, with no character limit. Field references must be
        // fetched again after such an Open.
        if (!declared) {
            columns.clear();
            fields.clear();
            for (const auto& [name, type] : found)
                AddColumn(name, AffinityName(type) == "Integer" ? FieldKind::Integer : FieldKind::Text, 0);
            return;
        }
        for (const Column& column : columns) {
            // Names match ignoring case. Table columns that were not declared are simply not
            // selected.
            const auto match = std::find_if(found.begin(), found.end(),
                                            [&](const auto& entry) { return SameIgnoringCase(entry.first, column.name); });
            if (match == found.end())
                throw Error("Field '" + column.name + "' not found in table '" + table + "'");
            const std::string_view affinity = AffinityName(match->second);
            // Example: a field declared Integer on a VARCHAR column finds affinity Text and throws
            // a type mismatch.
            if (affinity != KindName(column.kind))
                throw Error("Type mismatch for field '" + column.name + "' of table '" + table +
                            "', expecting: " + std::string(KindName(column.kind)) + " actual: " + std::string(affinity));
        }
    }

    // Fills a row from a statement whose first column is the rowid.
    Row ReadRow(const Statement& statement) const
    {
        // NULL becomes an empty value in either kind. A Text column takes whatever is stored as
        // text.
        Row row{statement.Integer(0), {}};
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            const int type = statement.Type(at);
            if (type == SQLITE_NULL) {
                row.values.emplace_back();
            } else if (columns[i].kind == FieldKind::Text) {
                row.values.emplace_back(statement.Text(at));
            } else if (type == SQLITE_INTEGER && statement.Integer(at) >= INT32_MIN && statement.Integer(at) <= INT32_MAX) {
                row.values.emplace_back(static_cast<std::int32_t>(statement.Integer(at)));
            } else {
                throw Error("Type mismatch for field '" + columns[i].name + "' of table '" + table +
                            "': the value '" + statement.Text(at) + "' is no 32-bit integer");
            }
        }
        return row;
    }

    // Reading back gives the values as the file holds them, after affinity and defaults, so the
    // snapshot matches the file.
    Row ReadBack(std::int64_t rowid) const
    {
        Statement select(Database(), SelectRows() + " WHERE rowid = ?");
        select.BindInteger(1, rowid);
        if (!select.Step()) throw Error("Row cannot be located for updating. Some values may have been changed since it was last read.");
        return ReadRow(select);
    }

    // Only non-empty buffer values are named, so the other columns get the table's defaults; with
    // none named the row is DEFAULT VALUES. Example: buffer {empty, 7, "x"} over A, B, C gives (B,
    // C) VALUES (?, ?).
    void WriteInsert()
    {
        std::string names;
        std::string marks;
        std::vector<const Value*> values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (std::holds_alternative<std::monostate>(buffer.values[i])) continue;
            names += (names.empty() ? "" : ", ") + QuoteName(columns[i].name);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(&buffer.values[i]);
        }
        const std::string sql = names.empty()
                                    ? "INSERT INTO " + QuoteName(table) + " DEFAULT VALUES"
                                    : "INSERT INTO " + QuoteName(table) + " (" + names + ") VALUES (" + marks + ")";
        Statement insert(Database(), sql);
        for (std::size_t i = 0; i < values.size(); ++i) insert.Bind(static_cast<int>(i) + 1, *values[i]);
        insert.Step();
        // The new row is appended last whatever the order column, and becomes current.
        rows.push_back(ReadBack(sqlite3_last_insert_rowid(Database().Get())));
        current = static_cast<int>(rows.size()) - 1;
    }

    void WriteUpdate()
    {
        Row& row = rows[static_cast<std::size_t>(current)];
        // A posted row is written even when nothing in it changed: the file
        // then holds what the operator confirmed, also over a change made to
        // it behind the panel's back.
        const bool unchanged = buffer.values == row.values;
        std::string assignments;
        std::vector<const Value*> values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Only changed columns are set when anything changed, and every column when nothing
            // did. Example: row {1, "a"} with buffer {1, "b"} sets only the second column.
            if (!unchanged && buffer.values[i] == row.values[i]) continue;
            assignments += (assignments.empty() ? "" : ", ") + QuoteName(columns[i].name) + " = ?";
            values.push_back(&buffer.values[i]);
        }
        Statement update(Database(), "UPDATE " + QuoteName(table) + " SET " + assignments + " WHERE rowid = ?");
        for (std::size_t i = 0; i < values.size(); ++i) update.Bind(static_cast<int>(i) + 1, *values[i]);
        // The rowid takes the last "?", after the value parameters.
        update.BindInteger(static_cast<int>(values.size()) + 1, row.rowid);
        update.Step();
        // Zero changed rows means that rowid no longer exists in the file.
        if (sqlite3_changes(Database().Get()) == 0)
            throw Error("Row cannot be located for updating. Some values may have been changed since it was last read.");
        row = ReadBack(row.rowid);
    }

    // In Edit or Insert the buffer is what Fields see. With no current row, the static empty value
    // makes reads give null, "" or 0.
    const Value& CurrentValue(int column) const
    {
        static const Value empty;
        if (state == State::Edit || state == State::Insert) return buffer.values[static_cast<std::size_t>(column)];
        if (!active || current < 0) return empty;
        return rows[static_cast<std::size_t>(current)].values[static_cast<std::size_t>(column)];
    }

    // The checks run in order: active, read-only, state, length. Any throw leaves the buffer
    // unchanged.
    void SetValue(int column, Value value)
    {
        RequireActive();
        const Column& described = columns[static_cast<std::size_t>(column)];
        if (described.readOnly) throw Error("Field '" + described.name + "' cannot be modified");
        if (state != State::Edit && state != State::Insert) throw Error("Dataset not in edit or insert mode");
        // maxChars counts characters, not bytes. Example: with a limit of 3, "été" (5 bytes, 3
        // characters) is accepted.
        if (const auto* text = std::get_if<std::string>(&value);
            text && described.maxChars > 0 && CharCount(*text) > static_cast<std::size_t>(described.maxChars))
            throw Error("Field '" + described.name + "' holds at most " + std::to_string(described.maxChars) +
                        " characters");
        buffer.values[static_cast<std::size_t>(column)] = std::move(value);
    }

    void PostPending()
    {
        // If Post throws, the caller's move is abandoned and the state stays Edit or Insert.
        if (state == State::Edit || state == State::Insert) self.Post();
    }
};

Query::Query(Connection& connection) : impl(std::make_unique<Impl>(connection, *this)) {}
Query::~Query() = default;

void Query::SetSql(std::string text)
{
    if (impl->active) throw Error("Operation is not allowed when the object is open.");
    impl->sql = std::move(text);
}

Field& Query::DeclareField(std::string name, FieldKind kind, int maxChars)
{
    if (impl->active) throw Error("Operation is not allowed when the object is open.");
    // The first declaration drops any columns adopted by an earlier undeclared Open.
    if (!impl->declared) {
        impl->columns.clear();
        impl->fields.clear();
        impl->declared = true;
    }
    return impl->AddColumn(std::move(name), kind, maxChars);
}

// Not checked against an open query; it takes effect at the next Open.
void Query::SetOrderColumn(std::string name) { impl->orderColumn = std::move(name); }

void Query::Open()
{
    // An open query is not reloaded; Close and Open again to refresh it.
    if (impl->active) return;
    // Only a single word-character table name is accepted, with an optional ";". Example: "SELECT
    // * FROM Ports;" gives table Ports.
    static const std::regex form(R"(^\s*select\s+\*\s+from\s+(\w+)\s*;?\s*$)", std::regex::icase);
    std::smatch match;
    if (!std::regex_match(impl->sql, match, form))
        throw Error("Syntax error in query: '" + impl->sql + "'. Only \"select * from <table>\" is understood.");
    impl->table = match[1];
    impl->CheckColumns();

    // rowid is always the last sort key, so ties, or no order column, come out in insertion order.
    std::string sql = impl->SelectRows() + " ORDER BY ";
    if (!impl->orderColumn.empty()) sql += QuoteName(impl->orderColumn) + ", ";
    Statement select(impl->Database(), sql + "rowid");
    // Rows gather in a local vector, so a throwing ReadRow leaves active false and the snapshot
    // untouched.
    std::vector<Row> rows;
    while (select.Step()) rows.push_back(impl->ReadRow(select));

    impl->rows = std::move(rows);
    impl->active = true;
    impl->state = State::Browse;
    impl->current = impl->rows.empty() ? -1 : 0;
    impl->eof = impl->rows.empty();
}

void Query::Close()
{
    // Pending changes are dropped without posting; declared columns and Fields stay.
    impl->rows.clear();
    impl->active = false;
    impl->state = State::Inactive;
    impl->current = -1;
    impl->eof = true;
}

bool Query::Active() const { return impl->active; }

int Query::RecordCount() const { return static_cast<int>(impl->rows.size()); }

int Query::RecNo() const { return impl->current; }

void Query::MoveTo(int row)
{
    impl->RequireActive();
    // The range check comes before posting, so a bad index leaves a pending change untouched.
    if (row < 0 || row >= RecordCount()) throw Error("Row " + std::to_string(row) + " is out of range");
    impl->PostPending();
    impl->current = row;
    impl->eof = false;
}

// A closed query reads as having no rows: walking it finds its end at once.
void Query::First()
{
    if (!impl->active) return;
    impl->PostPending();
    impl->current = impl->rows.empty() ? -1 : 0;
    impl->eof = impl->rows.empty();
}

void Query::Next()
{
    if (!impl->active) return;
    impl->PostPending();
    // Past the last row current does not move; only eof is set. Example: with 3 rows at row 2,
    // Next sets eof and RecNo stays 2.
    if (impl->current + 1 < RecordCount()) ++impl->current;
    else impl->eof = true;
}

bool Query::Eof() const { return !impl->active || impl->eof; }

Query::State Query::GetState() const { return impl->state; }

void Query::Insert()
{
    impl->RequireActive();
    impl->PostPending();
    // Every buffer value starts empty, and rowid 0 holds until WriteInsert reads the row back.
    // current stays put until Post.
    impl->buffer = Row{0, std::vector<Value>(impl->columns.size())};
    impl->state = State::Insert;
}

void Query::Edit()
{
    impl->RequireActive();
    // Calling Edit again in Edit or Insert keeps the buffer as it is.
    if (impl->state != State::Browse) return;
    if (impl->rows.empty()) return Insert();
    impl->buffer = impl->rows[static_cast<std::size_t>(impl->current)];
    impl->state = State::Edit;
}

void Query::Post()
{
    impl->RequireActive();
    // Post in Browse writes nothing.
    if (impl->state == State::Browse) return;
    if (impl->state == State::Insert) impl->WriteInsert();
    else impl->WriteUpdate();
    // The state changes only after the write succeeded, so a throwing Post keeps the buffer for
    // another Post or a Cancel.
    impl->state = State::Browse;
    impl->eof = false;
}

void Query::Cancel()
{
    // Edits live only in the buffer, so leaving Edit or Insert is enough to drop them.
    if (impl->active) impl->state = State::Browse;
}

void Query::Delete()
{
    impl->RequireActive();
    // An unposted insert is only discarded; the file is not touched.
    if (impl->state == State::Insert) return Cancel();
    Cancel();
    if (impl->rows.empty()) throw Error("Cannot perform this operation on an empty dataset");
    const auto at = impl->rows.begin() + impl->current;
    Statement remove(impl->Database(), "DELETE FROM " + QuoteName(impl->table) + " WHERE rowid = ?");
    remove.BindInteger(1, at->rowid);
    remove.Step();
    if (sqlite3_changes(impl->Database().Get()) == 0)
        throw Error("Row cannot be located for deleting. Some values may have been changed since it was last read.");
    impl->rows.erase(at);
    // Example: deleting row 2 of 3 makes row 1 current, the previous one; deleting row 0 keeps 0,
    // now the next row. Deleting the only row gives -1.
    impl->current = std::min(impl->current, RecordCount() - 1);
    impl->eof = impl->rows.empty();
}

int Query::FieldCount() const { return static_cast<int>(impl->fields.size()); }

Field& Query::Fields(int column)
{
    if (column < 0 || column >= FieldCount()) throw Error("Field index " + std::to_string(column) + " out of range");
    return *impl->fields[static_cast<std::size_t>(column)];
}

Field& Query::FieldByName(std::string_view name)
{
    for (std::size_t i = 0; i < impl->columns.size(); ++i)
        if (SameIgnoringCase(impl->columns[i].name, name)) return *impl->fields[i];
    throw Error("Field '" + std::string(name) + "' not found");
}

std::string Query::CellText(int row, int column) const
{
    // Out-of-range cells give "" instead of throwing, for painting.
    if (column < 0 || column >= FieldCount() || row < 0 || row >= RecordCount()) return {};
    // Only Edit shows the buffer; an unposted insert is not in rows, so during Insert every row
    // shows its stored values.
    if (row == impl->current && impl->state == State::Edit) return ValueText(impl->CurrentValue(column));
    return ValueText(impl->rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)]);
}

Field::Field(Query& owner, int column) : owner(&owner), column(column) {}

const std::string& Field::FieldName() const { return owner->impl->columns[static_cast<std::size_t>(column)].name; }

bool Field::IsNull() const { return std::holds_alternative<std::monostate>(owner->impl->CurrentValue(column)); }

std::string Field::AsString() const { return ValueText(owner->impl->CurrentValue(column)); }

// A text column is read through TextToInteger, so "0x10" gives 16 and "12a" throws ConvertError.
std::int32_t Field::AsInteger() const
{
    const Value& value = owner->impl->CurrentValue(column);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return TextToInteger(*text);
    return 0;
}

void Field::SetAsString(std::string_view value)
{
    // For an integer column the text is parsed first; a ConvertError leaves the buffer unchanged.
    if (owner->impl->columns[static_cast<std::size_t>(column)].kind == FieldKind::Integer)
        owner->impl->SetValue(column, TextToInteger(value));
    else
        owner->impl->SetValue(column, std::string(value));
}

void Field::SetAsInteger(std::int32_t value)
{
    // A text column stores the decimal text, such as "-5", which then meets the maxChars limit.
    if (owner->impl->columns[static_cast<std::size_t>(column)].kind == FieldKind::Integer)
        owner->impl->SetValue(column, value);
    else
        owner->impl->SetValue(column, std::to_string(value));
}

bool Field::ReadOnly() const { return owner->impl->columns[static_cast<std::size_t>(column)].readOnly; }

// Allowed in any state; it only affects later calls that set a value.
void Field::SetReadOnly(bool value) { owner->impl->columns[static_cast<std::size_t>(column)].readOnly = value; }

}  // namespace db
