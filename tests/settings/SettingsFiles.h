#pragma once
// Settings files for the tests: a temporary folder of its own, a file made
// by the sqlcipher command-line tool, and a second connection that reads or
// changes the file behind the panel's back.

#include <string>
#include <string_view>
#include <vector>

namespace settings_test {

inline constexpr std::string_view kSchema =
    "CREATE TABLE swset  (id INTEGER PRIMARY KEY AUTOINCREMENT, swid INTEGER, com VARCHAR(10), incount INTEGER, "
    "outcount INTEGER);\n"
    "CREATE TABLE incap  (inc INTEGER, cap VARCHAR(200));\n"
    "CREATE TABLE outcap (outc INTEGER, cap VARCHAR(200));\n";

class TempFolder {
public:
    // nameHint becomes part of the folder's name (it may hold ";").
    explicit TempFolder(std::string_view nameHint = "velmora");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }  // with its trailing "/"
    std::string SettingsFile() const { return path + "mswdb.mdb"; }

private:
    std::string path;
};

// Creates folder's mswdb.mdb with the sqlcipher tool: the key, the schema,
// then statements.
void MakeSettingsFile(const std::string& folder, std::string_view statements, std::string_view password = "482917",
                      std::string_view schema = kSchema);

// "INSERT INTO table VALUES (n, 'name n')" for each number.
std::string NameRows(std::string_view table, const std::vector<int>& numbers);

// A second connection: every row's columns as text ("<null>" for an empty
// column), in the table's own (rowid) order.
std::vector<std::vector<std::string>> ReadTable(const std::string& file, std::string_view table);
// Any statement's rows read that way, such as "PRAGMA integrity_check".
std::vector<std::vector<std::string>> QueryFile(const std::string& file, const std::string& sql);
void ExecuteOnFile(const std::string& file, const std::string& sql);

// The first column of each row read that way, as numbers (-1 when empty).
std::vector<int> NumbersOnFile(const std::string& file, std::string_view table);

}  // namespace settings_test
