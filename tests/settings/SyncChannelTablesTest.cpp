// The name tables following the configured counts: rows added after the
// existing ones, rows numbered above the count removed, each change on the
// file at once (read back by a second connection).

#include "SettingsFiles.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using settings_test::NumbersOnFile;

// Builds the inclusive list first..last, so Range(1, 4) gives 1, 2, 3, 4; a reversed range such as
// Range(5, 4) gives an empty list.
std::vector<int> Range(int first, int last)
{
    // The max with 0 keeps a reversed range from turning into a negative size that would wrap to a
    // huge unsigned length.
    std::vector<int> numbers(static_cast<std::size_t>(std::max(0, last - first + 1)));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

// One starting file: the counts stored in swset, the rows of both name tables, and the numbers
// each table must hold after the sync.
struct SyncCase {
    const char* what;
    std::string rows;            // SQL for both tables
    int incount;
    int outcount;
    std::vector<int> inputs;     // numbers on the file afterwards, in the table's order (-1: empty number)
    std::vector<int> outputs;
};

TEST(SyncChannelTables, FollowsTheCountsByRowCountAndNumber)
{
    using settings_test::NameRows;
    // Read together, the expectations give the rule: with fewer rows than the count, numbers from
    // row count + 1 up to the count are appended, so rows 1, 2, 5 with count 4 gain 4 and keep 5;
    // with more rows, every number above the count goes wherever it sits, while a row with an
    // empty number stays.
    const SyncCase cases[] = {
        {"16 to 20 adds 17-20 after the rows", NameRows("incap", Range(1, 16)) + NameRows("outcap", Range(1, 8)), 20, 8,
         Range(1, 20), Range(1, 8)},
        {"20 to 16 deletes 17-20", NameRows("incap", Range(1, 20)) + NameRows("outcap", Range(1, 8)), 16, 8,
         Range(1, 16), Range(1, 8)},
        {"gaps, count equal to rows: nothing", NameRows("incap", {1, 2, 5}), 3, 0, {1, 2, 5}, {}},
        {"gaps, count 4 adds 4 after 5", NameRows("incap", {1, 2, 5}), 4, 0, {1, 2, 5, 4}, {}},
        {"gaps, count 2 deletes 5", NameRows("incap", {1, 2, 5}), 2, 0, {1, 2}, {}},
        {"empty number never deleted",
         "INSERT INTO incap VALUES (NULL, 'no number');" + NameRows("incap", {1, 2, 3}), 1, 0, {-1, 1}, {}},
        {"inputs and outputs independent", NameRows("incap", Range(1, 4)) + NameRows("outcap", Range(1, 4)), 6, 2,
         Range(1, 6), Range(1, 2)},
        {"numbers above the count anywhere go", NameRows("incap", {9, 1, 7, 2}) + NameRows("outcap", {3, 1, 2}), 2, 1,
         {1, 2}, {1}},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so no case sees the file another one changed.
        settings_test::TempFolder folder;
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', " +
                                                           std::to_string(c.incount) + ", " +
                                                           std::to_string(c.outcount) + ");\n" + c.rows);
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        // The store must be connected first, because the sync reads the counts and tables through
        // it.
        SyncChannelTables(store);
        // NumbersOnFile opens its own connection, so these checks pass only if the sync wrote its
        // changes to the file rather than just holding them in the store's queries.
        EXPECT_EQ(NumbersOnFile(folder.SettingsFile(), "incap"), c.inputs);
        EXPECT_EQ(NumbersOnFile(folder.SettingsFile(), "outcap"), c.outputs);
        // The store's own queries must agree with the file afterwards, holding one record per row
        // left on it.
        EXPECT_EQ(store.ADOQuery2.RecordCount(), static_cast<int>(c.inputs.size()));
        EXPECT_EQ(store.ADOQuery3.RecordCount(), static_cast<int>(c.outputs.size()));
        // The number columns must come back read-only after the sync.
        EXPECT_TRUE(store.ADOQuery2.FieldByName("inc").ReadOnly());
        EXPECT_TRUE(store.ADOQuery3.FieldByName("outc").ReadOnly());
    }
}

TEST(SyncChannelTables, KeepsNamesOfKeptRowsAndStartsAddedOnesEmpty)
{
    settings_test::TempFolder folder;
    // Starting from four rows and an input count of 3, the first sync deletes row 4 together with
    // its name.
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 3, 0);" +
                                                       settings_test::NameRows("incap", Range(1, 4)));
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    SyncChannelTables(store);
    // Raises the input count to 5, so the second sync adds numbers 4 and 5 with empty names
    // instead of bringing back the old "name 4".
    SaveSwitcherSettings(store, {"COM1", "5", "0"});
    SyncChannelTables(store);
    // ReadTable shows a null name as "<null>", as the expected rows show.
    const auto rows = settings_test::ReadTable(folder.SettingsFile(), "incap");
    const std::vector<std::vector<std::string>> expected = {
        {"1", "name 1"}, {"2", "name 2"}, {"3", "name 3"}, {"4", "<null>"}, {"5", "<null>"}};
    EXPECT_EQ(rows, expected);

    // The next start reads them back in ascending number.
    SettingsStore again;
    again.ConnectAtStartup(folder.Path());
    std::vector<std::string> names;
    // A null name reads as an empty string here, which gives entries like "4:".
    for (again.ADOQuery2.First(); !again.ADOQuery2.Eof(); again.ADOQuery2.Next())
        names.push_back(again.ADOQuery2.Fields(0).AsString() + ":" + again.ADOQuery2.Fields(1).AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"1:name 1", "2:name 2", "3:name 3", "4:", "5:"}));
}

}  // namespace
