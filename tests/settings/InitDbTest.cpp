// velmora-initdb: a fresh settings file the panel opens, never an overwrite.

#include "SettingsFiles.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

int RunInitDb(const std::string& arguments)
{
    // Runs the built tool through the shell with stderr discarded and returns system()'s status,
    // zero on success; callers quote the folder because the shell splits words.
    return std::system((std::string(VELMORA_INITDB) + " " + arguments + " 2>/dev/null").c_str());
}

TEST(InitDb, CreatesTheDefaultFileAndRefusesToOverwriteIt)
{
    settings_test::TempFolder folder;
    // With no options the tool writes COM1, 32 inputs and 32 outputs, with numbered name rows
    // whose names are empty.
    ASSERT_EQ(RunInitDb("'" + folder.Path() + "'"), 0);
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    const BasicSettings values = ReadSwitcherSettings(store);
    EXPECT_EQ(values.com + " " + values.inputText + " " + values.outputText, "COM1 32 32");
    EXPECT_EQ(store.ADOQuery2.RecordCount(), 32);
    EXPECT_EQ(store.ADOQuery3.RecordCount(), 32);
    EXPECT_EQ(store.ADOQuery3.CellText(31, 0), "32");
    EXPECT_EQ(store.ADOQuery3.CellText(31, 1), "");

    SaveSwitcherSettings(store, {"COM8", "3", "3"});
    // A second run on a folder that already holds a file fails and leaves the saved COM8
    // untouched.
    EXPECT_NE(RunInitDb("'" + folder.Path() + "' --port COM2"), 0);
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0][2], "COM8");
}

TEST(InitDb, TakesPortAndCountsAndRefusesBadOnes)
{
    settings_test::TempFolder folder;
    // The tool creates the missing "sub" folder and stores the port path exactly as given.
    ASSERT_EQ(RunInitDb("'" + folder.Path() + "sub' --port /tmp/velmora-demo/tty --inputs 4 --outputs 2"), 0);
    EXPECT_EQ(settings_test::ReadTable(folder.Path() + "sub/mswdb.mdb", "swset"),
              (std::vector<std::vector<std::string>>{{"1", "<null>", "/tmp/velmora-demo/tty", "4", "2"}}));
    EXPECT_EQ(settings_test::NumbersOnFile(folder.Path() + "sub/mswdb.mdb", "outcap"), (std::vector<int>{1, 2}));

    // Each bad count, an out-of-range count or an unknown option makes the tool fail with no file
    // written.
    for (const char* bad : {"--inputs 0", "--outputs 129", "--inputs abc", "--bogus"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(RunInitDb("'" + folder.Path() + "bad' " + bad), 0);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() + "bad/mswdb.mdb"));
    }
}

}  // namespace
