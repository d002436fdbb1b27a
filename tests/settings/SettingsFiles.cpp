/*
 * Builds and inspects the encrypted settings files the tests run against. TempFolder makes a fresh
 * directory with mkdtemp and removes it with everything in it when destroyed. MakeSettingsFile
 * writes mswdb.mdb by piping a script to the sqlcipher command-line tool, and the reading helpers
 * each open their own keyed connection through db::SqliteDatabase, so they see only what has
 * reached the file. Every helper expects a folder path that ends in "/".
 */
#include "SettingsFiles.h"

#include "settings/SqliteHandle.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace settings_test {
namespace {

// Wraps text in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen), so a path holding ";" or spaces reaches the shell as one word; a'b becomes 'a'\''b'.
std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void OpenKeyed(db::SqliteDatabase& database, const std::string& file)
{
    database.Open(file, false);
    // The key is the first statement after opening, before anything reads a page, and matches
    // MakeSettingsFile's default password.
    database.Execute("PRAGMA key = '482917'");
    // Reads while the panel writes the same file wait their turn.
    sqlite3_busy_timeout(database.Get(), db::kLockWaitMs);
}

}  // namespace

TempFolder::TempFolder(std::string_view nameHint)
{
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer of pattern; a
    // hint of velmora gives something like /tmp/velmora-k3Pz9Q.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(nameHint) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    // The trailing "/" lets callers append a file name directly, as SettingsFile() does.
    path = pattern + "/";
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void MakeSettingsFile(const std::string& folder, std::string_view statements, std::string_view password,
                      std::string_view schema)
{
    // -bail stops at the first failing statement so the tool exits non-zero; its output is
    // discarded.
    const std::string command = "sqlcipher -bail " + ShellQuoted(folder + "mswdb.mdb") + " > /dev/null";
    FILE* tool = popen(command.c_str(), "w");
    if (!tool) throw std::runtime_error("cannot run " + command);
    // The key must come before the schema, or the file would be written unencrypted; ".quit" ends
    // the tool once the statements are read.
    const std::string script = "PRAGMA key = '" + std::string(password) + "';\n" + std::string(schema) +
                               std::string(statements) + "\n.quit\n";
    std::fputs(script.c_str(), tool);
    // pclose returns the tool's exit status; the whole script goes into the error so a bad schema
    // or statement can be seen.
    if (pclose(tool) != 0) throw std::runtime_error("sqlcipher failed on:\n" + script);
}

std::string NameRows(std::string_view table, const std::vector<int>& numbers)
{
    std::string sql;
    for (const int number : numbers)
        sql += "INSERT INTO " + std::string(table) + " VALUES (" + std::to_string(number) + ", 'name " +
               std::to_string(number) + "');\n";
    return sql;
}

std::vector<std::vector<std::string>> ReadTable(const std::string& file, std::string_view table)
{
    // Ordered by rowid, that is the order rows were inserted, not sorted by number as the store's
    // name queries are.
    return QueryFile(file, "SELECT * FROM " + std::string(table) + " ORDER BY rowid");
}

std::vector<std::vector<std::string>> QueryFile(const std::string& file, const std::string& sql)
{
    db::SqliteDatabase database;
    OpenKeyed(database, file);
    db::Statement select(database, sql);
    std::vector<std::vector<std::string>> rows;
    while (select.Step()) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < select.ColumnCount(); ++column)
            row.push_back(select.Type(column) == SQLITE_NULL ? "<null>" : select.Text(column));
    }
    return rows;
}

void ExecuteOnFile(const std::string& file, const std::string& sql)
{
    db::SqliteDatabase database;
    OpenKeyed(database, file);
    database.Execute(sql);
}

std::vector<int> NumbersOnFile(const std::string& file, std::string_view table)
{
    std::vector<int> numbers;
    // std::stoi throws if the first column holds text that is not a number.
    for (const auto& row : ReadTable(file, table)) numbers.push_back(row[0] == "<null>" ? -1 : std::stoi(row[0]));
    return numbers;
}

}  // namespace settings_test
