// Locked outputs in a settings file of their own: a file that never held a
// lock is only read, the first lock makes the table, and the locks survive
// the file being opened again.

#include "SettingsFiles.h"

#include "routing/LockStore.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LockStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 16, 16);");
        store.ConnectAtStartup(folder.Path());
    }

    bool HasLockTable() const
    {
        const auto tables = settings_test::ReadTable(folder.SettingsFile(), "sqlite_master");
        return std::any_of(tables.begin(), tables.end(), [](const auto& row) { return row[1] == "outlock"; });
    }

    std::set<int> LocksOnReopenedFile() const
    {
        SettingsStore other;
        other.ConnectAtStartup(folder.Path());
        return routing::LockStore(other.ADOConnection1).Load();
    }

    settings_test::TempFolder folder;
    SettingsStore store;
    routing::LockStore locks{store.ADOConnection1};
};

TEST_F(LockStoreTest, AFileThatNeverHeldALockIsOnlyRead)
{
    const std::string before = Bytes(folder.SettingsFile());
    const auto modified = std::filesystem::last_write_time(folder.SettingsFile());
    EXPECT_TRUE(locks.Load().empty());
    locks.Unlock(3);
    store.ADOConnection1.Close();
    EXPECT_EQ(Bytes(folder.SettingsFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(folder.SettingsFile()), modified);
    EXPECT_FALSE(HasLockTable());
}

TEST_F(LockStoreTest, TheFirstLockMakesTheTableAndLocksSurviveReopening)
{
    locks.Lock(3);
    EXPECT_TRUE(HasLockTable());
    locks.Lock(128);
    locks.Lock(3);  // twice is once
    EXPECT_EQ(locks.Load(), (std::set<int>{3, 128}));
    EXPECT_EQ(LocksOnReopenedFile(), (std::set<int>{3, 128}));

    locks.Unlock(3);
    locks.Unlock(7);  // not locked
    EXPECT_EQ(LocksOnReopenedFile(), (std::set<int>{128}));

    // Every lock gone, the table stays and reads as none.
    locks.Unlock(128);
    EXPECT_TRUE(HasLockTable());
    EXPECT_TRUE(LocksOnReopenedFile().empty());
}

TEST_F(LockStoreTest, TheOtherTablesAreUntouched)
{
    const auto swset = settings_test::ReadTable(folder.SettingsFile(), "swset");
    locks.Lock(5);
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset"), swset);
    EXPECT_EQ(settings_test::NumbersOnFile(folder.SettingsFile(), "outlock"), std::vector<int>{5});
}

}  // namespace
