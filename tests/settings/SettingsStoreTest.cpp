// The store over a file made by the sqlcipher tool: start-up, the failures
// that stop it, reading and saving SwitcherSettings, and the query operations
// the panel relies on. A second connection checks what reached the file.

#include "SettingsFiles.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using settings_test::MakeSettingsFile;
using settings_test::NameRows;
using settings_test::NumbersOnFile;
using settings_test::ReadTable;
using settings_test::TempFolder;

// What opening fails with; a failure of the test when it opens.
template <class Open>
std::string OpenError(Open open)
{
    // Runs the opening step and returns the db::Error text; when nothing throws it records a test
    // failure and returns "".
    try {
        open();
    } catch (const db::Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "opened";
    return {};
}

std::vector<std::string> Walk(db::Query& names)
{
    std::vector<std::string> entries;
    // First then Next until Eof; each entry is the number and name joined by a space.
    for (names.First(); !names.Eof(); names.Next())
        entries.push_back(names.Fields(0).AsString() + " " + names.Fields(1).AsString());
    return entries;
}

TEST(SettingsStore, StartsFromAFileMadeByTheSqlcipherTool)
{
    TempFolder folder;
    // Rows are written out of order (incap 1, 2, 5, 4 and outcap 2, 1, 3) to show the queries sort
    // them.
    MakeSettingsFile(folder.Path(), "INSERT INTO swset (swid, com, incount, outcount) VALUES (3, 'COM2', 16, 8);\n" +
                                        NameRows("incap", {1, 2, 5, 4}) + NameRows("outcap", {2, 1}) +
                                        "INSERT INTO outcap VALUES (3, '输出三');");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());

    EXPECT_EQ(store.ADOQuery1.RecordCount(), 1);
    EXPECT_EQ(store.ADOQuery1.FieldByName("com").AsString(), "COM2");
    // The integer column also reads as text, "16".
    EXPECT_EQ(store.ADOQuery1.FieldByName("incount").AsString(), "16");
    EXPECT_EQ(store.ADOQuery1.FieldByName("outcount").AsInteger(), 8);
    // Name tables come back in ascending number, whatever order they were written in.
    EXPECT_EQ(Walk(store.ADOQuery2), (std::vector<std::string>{"1 name 1", "2 name 2", "4 name 4", "5 name 5"}));
    EXPECT_EQ(Walk(store.ADOQuery3), (std::vector<std::string>{"1 name 1", "2 name 2", "3 输出三"}));
    // Walk leaves the query past its last row.
    EXPECT_TRUE(store.ADOQuery2.Eof());
    // Number columns and the id cannot be changed through the queries.
    EXPECT_TRUE(store.ADOQuery2.FieldByName("inc").ReadOnly());
    EXPECT_TRUE(store.ADOQuery3.FieldByName("outc").ReadOnly());
    EXPECT_TRUE(store.ADOQuery1.FieldByName("id").ReadOnly());
}

TEST(SettingsStore, StartsInAFolderWhoseNameHoldsSemicolonsAndQuotes)
{
    // A name holding "Data Source=x;" and quotes still opens the file in this folder.
    TempFolder folder("velmora;Data Source=x;\"q\"");
    MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM4', 2, 2);");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    EXPECT_EQ(store.ADOQuery1.FieldByName("com").AsString(), "COM4");
    // ADOQuery3 opens last, so its being active shows start-up finished.
    EXPECT_TRUE(store.ADOQuery3.Active());
}

struct StartupFailure {
    const char* what;
    std::string schema;
    std::string password;
    std::string message;     // "" for the missing file: its text names the path
    int queriesOpened;       // how many of swset, incap, outcap opened before the failure
};

TEST(SettingsStore, StartupFailuresNameTheCauseAndStopAtTheirStep)
{
    const std::string swset =
        "CREATE TABLE swset (id INTEGER PRIMARY KEY AUTOINCREMENT, swid INTEGER, com VARCHAR(10), incount INTEGER, "
        "outcount INTEGER);";
    const std::string outcap = "CREATE TABLE outcap (outc INTEGER, cap VARCHAR(200));";
    // Start-up opens swset, incap, then outcap: a wrong password fails before any of them,
    // problems in incap after one, a missing outcap after two.
    const StartupFailure failures[] = {
        {"wrong password", std::string(settings_test::kSchema), "123456", "Not a valid password.", 0},
        {"missing column", swset + "CREATE TABLE incap (inc INTEGER);" + outcap, "482917",
         "Field 'cap' not found in table 'incap'", 1},
        {"text number column", swset + "CREATE TABLE incap (inc VARCHAR(10), cap VARCHAR(200));" + outcap, "482917",
         "Type mismatch for field 'inc' of table 'incap', expecting: Integer actual: Text", 1},
        {"integer name column", swset + "CREATE TABLE incap (inc INTEGER, cap INTEGER);" + outcap, "482917",
         "Type mismatch for field 'cap' of table 'incap', expecting: Text actual: Integer", 1},
        {"missing table", swset + "CREATE TABLE incap (inc INTEGER, cap VARCHAR(200));", "482917",
         "The Microsoft Jet database engine cannot find the input table or query 'outcap'. Make sure it exists and "
         "that its name is spelled correctly.",
         2},
    };
    for (const StartupFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        TempFolder folder;
        // No statements: the file holds only the given schema.
        MakeSettingsFile(folder.Path(), "", failure.password, failure.schema);
        SettingsStore store;
        EXPECT_EQ(OpenError([&] { store.ConnectAtStartup(folder.Path()); }), failure.message);
        const bool opened[] = {store.ADOQuery1.Active(), store.ADOQuery2.Active(), store.ADOQuery3.Active()};
        // With queriesOpened 2, queries 0 and 1 must be active and query 2 not.
        for (int query = 0; query < 3; ++query) EXPECT_EQ(opened[query], query < failure.queriesOpened) << query;
    }
}

TEST(SettingsStore, MissingFileIsNeverCreated)
{
    TempFolder folder;
    SettingsStore store;
    EXPECT_EQ(OpenError([&] { store.ConnectAtStartup(folder.Path()); }),
              "Could not find file '" + folder.SettingsFile() + "'.");
    // Opening a missing file does not make an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
    EXPECT_FALSE(store.ADOConnection1.Connected());
    // Closed queries read as empty; changing them fails.
    EXPECT_EQ(ReadSwitcherSettings(store).com, "");
    EXPECT_EQ(store.ADOQuery1.FieldByName("incount").AsInteger(), 0);
    EXPECT_TRUE(Walk(store.ADOQuery2).empty());
    EXPECT_THROW(SaveSwitcherSettings(store, {"COM1", "4", "4"}), db::Error);
}

TEST(SettingsStore, ProviderMustBeNamed)
{
    TempFolder folder;
    MakeSettingsFile(folder.Path(), "");
    db::Connection connection;
    // No provider is named, so opening fails before the file is touched.
    connection.SetConnectionString("Data Source=\"" + folder.SettingsFile() + "\";Jet OLEDB:Database Password=482917");
    EXPECT_EQ(OpenError([&] { connection.Open(); }), "Provider cannot be found. It may not be properly installed.");
    EXPECT_FALSE(connection.Connected());
}

TEST(SettingsStore, EmptySettingsTableReadsEmptyAndFirstSaveAddsTheRow)
{
    TempFolder folder;
    MakeSettingsFile(folder.Path(), "");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    const BasicSettings empty = ReadSwitcherSettings(store);
    // Joined with "|" so three empty fields read "||".
    EXPECT_EQ(empty.com + "|" + empty.inputText + "|" + empty.outputText, "||");
    EXPECT_EQ(store.ADOQuery1.FieldByName("outcount").AsInteger(), 0);

    // " 12" is saved as 12 and "$20", in hexadecimal, as 32.
    SaveSwitcherSettings(store, {"COM3", " 12", "$20"});
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "swset"),
              (std::vector<std::vector<std::string>>{{"1", "<null>", "COM3", "12", "32"}}));
    EXPECT_EQ(store.ADOQuery1.RecordCount(), 1);
    EXPECT_EQ(ReadSwitcherSettings(store).outputText, "32");
}

TEST(SettingsStore, FeatureTablesAreFoundAndMadeThroughTheOneConnection)
{
    TempFolder folder;
    MakeSettingsFile(folder.Path(), "");
    SettingsStore store;
    // Asking for a table before start-up connects fails.
    EXPECT_EQ(OpenError([&] { (void)store.ADOConnection1.HasTable("swset"); }),
              "Connection cannot be used to perform this operation. It is either closed or invalid in this context.");
    store.ConnectAtStartup(folder.Path());
    // Table names match regardless of case.
    EXPECT_TRUE(store.ADOConnection1.HasTable("SWSET"));
    EXPECT_FALSE(store.ADOConnection1.HasTable("extra"));

    store.ADOConnection1.Execute("CREATE TABLE extra (n INTEGER)");
    EXPECT_TRUE(store.ADOConnection1.HasTable("extra"));
    EXPECT_TRUE(ReadTable(folder.SettingsFile(), "extra").empty());  // on the file, seen by another connection
    // Creating it again fails with SQLite's own message.
    EXPECT_EQ(OpenError([&] { store.ADOConnection1.Execute("CREATE TABLE extra (n INTEGER)"); }),
              "table extra already exists");
}

TEST(SettingsStore, SaveChangesOnlyTheFirstRowAndRefusesNonIntegers)
{
    TempFolder folder;
    MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 4, 4);"
                                    "INSERT INTO swset (com, incount, outcount) VALUES ('COM7', 9, 9);");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    // An empty port name is accepted; only the first row changes and the COM7 row stays.
    SaveSwitcherSettings(store, {"", "1", "128"});
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "swset"),
              (std::vector<std::vector<std::string>>{{"1", "<null>", "", "1", "128"}, {"2", "<null>", "COM7", "9", "9"}}));

    db::Query& swset = store.ADOQuery1;
    swset.Edit();
    // The trailing space in "12 " is refused, although " 12" given to SaveSwitcherSettings earlier
    // was saved.
    EXPECT_THROW(swset.FieldByName("incount").SetAsString("12 "), db::ConvertError);
    EXPECT_THROW(swset.FieldByName("id").SetAsInteger(5), db::Error);
    // Cancel drops the edit, so the file keeps the 1 saved above.
    swset.Cancel();
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "swset")[0][3], "1");
}

class NameQuery : public ::testing::Test {
protected:
    void Open(const std::vector<int>& numbers)
    {
        MakeSettingsFile(folder.Path(), NameRows("incap", numbers));
        store.ConnectAtStartup(folder.Path());
    }
    std::vector<int> Numbers()
    {
        std::vector<int> numbers;
        for (names.First(); !names.Eof(); names.Next()) numbers.push_back(names.Fields(0).AsInteger());
        return numbers;
    }

    TempFolder folder;
    SettingsStore store;
    // store is declared before names, so the reference is bound to a query that exists.
    db::Query& names = store.ADOQuery2;
};

TEST_F(NameQuery, DeleteMakesTheFollowingRowCurrentElseThePrevious)
{
    Open({1, 2, 3, 4});
    // Zero-based: rows 1, 2, 3, 4 and position 1 is number 2; after deleting it the following row,
    // number 3, takes position 1.
    names.MoveTo(1);
    names.Delete();
    EXPECT_EQ(names.RecNo(), 1);
    EXPECT_EQ(names.Fields(0).AsInteger(), 3);
    // Position 2 is number 4, the last row, so the previous row, number 3, becomes current.
    names.MoveTo(2);
    names.Delete();
    EXPECT_EQ(names.RecNo(), 1);
    EXPECT_EQ(names.Fields(0).AsInteger(), 3);
    EXPECT_FALSE(names.Eof());
    EXPECT_EQ(names.RecordCount(), 2);
    EXPECT_EQ(NumbersOnFile(folder.SettingsFile(), "incap"), (std::vector<int>{1, 3}));
    // Deleting 3 and then 1 empties the table, leaving Eof and RecNo -1.
    names.Delete();
    names.Delete();
    EXPECT_TRUE(names.Eof());
    EXPECT_EQ(names.RecNo(), -1);
    EXPECT_THROW(names.Delete(), db::Error);
    EXPECT_TRUE(NumbersOnFile(folder.SettingsFile(), "incap").empty());
}

TEST_F(NameQuery, InsertComesAfterAllRowsAndEditOnEmptyInserts)
{
    Open({});
    EXPECT_TRUE(names.Eof());
    // Editing an empty query switches to inserting.
    names.Edit();
    EXPECT_EQ(names.GetState(), db::Query::State::Insert);
    names.FieldByName("cap").SetAsString("一");
    names.Post();
    EXPECT_EQ(names.RecordCount(), 1);
    // The number stays NULL because the read-only field was never set.
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap"), (std::vector<std::vector<std::string>>{{"<null>", "一"}}));

    names.First();
    // The new row goes after every row, so it posts at position 1, not at the current first row.
    names.Insert();
    EXPECT_THROW(names.FieldByName("inc").SetAsInteger(2), db::Error);  // read-only number
    // Lifting read-only lets the number be set; "$2" is hexadecimal 2.
    names.FieldByName("inc").SetReadOnly(false);
    names.FieldByName("inc").SetAsString("$2");
    names.Post();
    EXPECT_EQ(names.RecNo(), 1);
    EXPECT_EQ(names.CellText(1, 0), "2");
    EXPECT_EQ(names.FieldByName("cap").AsString(), "");
}

TEST_F(NameQuery, MovingPostsThePendingChangeAndCancelDropsIt)
{
    Open({1, 2});
    names.First();
    names.Edit();
    // The change is pending: the file keeps "name 1" until a post.
    names.FieldByName("cap").SetAsString("changed");
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap")[0][1], "name 1");
    EXPECT_EQ(names.CellText(0, 1), "changed");  // a grid shows the pending change
    // Moving to another row posts the pending change.
    names.MoveTo(1);
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap")[0][1], "changed");

    names.Edit();
    names.FieldByName("cap").SetAsString("dropped");
    names.Cancel();
    // Cancel restores the row's stored name and leaves edit mode.
    EXPECT_EQ(names.FieldByName("cap").AsString(), "name 2");
    EXPECT_THROW(names.FieldByName("cap").SetAsString("x"), db::Error);  // not editing
    names.Edit();
    std::string longest;
    for (int i = 0; i < 200; ++i) longest += "名";
    // The limit counts characters: 200 three-byte characters fit, a 201st is refused.
    names.FieldByName("cap").SetAsString(longest);  // 200 characters, 600 bytes
    EXPECT_THROW(names.FieldByName("cap").SetAsString(longest + "x"), db::Error);
    names.Post();
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap")[1][1], longest);
    // An unknown field name throws.
    EXPECT_THROW(names.FieldByName("nope"), db::Error);
}

TEST_F(NameQuery, RowChangedByAnotherProgramMeanwhileFailsToPost)
{
    Open({1, 2});
    names.First();
    names.Edit();
    names.FieldByName("cap").SetAsString("late");
    // A second connection deletes the row being edited, so the post finds no row to change.
    settings_test::ExecuteOnFile(folder.SettingsFile(), "DELETE FROM incap WHERE inc = 1");
    EXPECT_THROW(names.Post(), db::Error);
    EXPECT_EQ(names.GetState(), db::Query::State::Edit);  // the change is kept to try again
}

}  // namespace
