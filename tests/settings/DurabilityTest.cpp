// Every post and delete is on the file when it returns: a process killed
// right after loses nothing. Another program's lock is waited on, not failed.

#include "SettingsFiles.h"
#include "settings/SettingsStore.h"
#include "settings/SqliteHandle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using settings_test::ReadTable;

TEST(Durability, PostAndDeleteSurviveAKillRightAfter)
{
    settings_test::TempFolder folder;
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 2, 2);" +
                                                       settings_test::NameRows("incap", {1, 2, 3}));
    // The writes run in a forked child that dies by SIGKILL, so no destructor or exit handler
    // runs; whatever the parent reads afterwards was on the file when each call returned.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        SaveSwitcherSettings(store, {"COM5", "2", "2"});
        // With the input count at 2, the sync drops the third incap row.
        SyncChannelTables(store);  // deletes row 3
        // Renames row 1 through the store's input-name query and posts it just before the kill.
        store.ADOQuery2.First();
        store.ADOQuery2.Edit();
        store.ADOQuery2.FieldByName("cap").SetAsString("kept");
        store.ADOQuery2.Post();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms the child died by the signal rather than by exiting early on an exception.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "swset")[0][2], "COM5");
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "incap"),
              (std::vector<std::vector<std::string>>{{"1", "kept"}, {"2", "name 2"}}));
}

TEST(Durability, TheStoresOwnConnectionWaitsForTheDiskOnEveryWrite)
{
    settings_test::TempFolder folder;
    settings_test::MakeSettingsFile(folder.Path(), "");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());
    EXPECT_EQ(store.ADOConnection1.Pragma("synchronous"), "2");  // FULL: a saved setting survives a power cut
}

TEST(Durability, WaitsForAnotherProgramsLock)
{
    settings_test::TempFolder folder;
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 2, 2);");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());

    db::SqliteDatabase other;
    other.Open(folder.SettingsFile(), false);
    // The other connection must present the key before it can take the lock.
    other.Execute("PRAGMA key = '482917'");
    other.Execute("BEGIN EXCLUSIVE");
    // The exclusive lock is held for about 300 ms, then committed from this thread.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Execute("COMMIT");
    });
    // The save must wait out the lock instead of throwing, and the port it wrote is then read
    // back.
    EXPECT_NO_THROW(SaveSwitcherSettings(store, {"COM2", "2", "2"}));
    release.join();
    EXPECT_EQ(ReadTable(folder.SettingsFile(), "swset")[0][2], "COM2");
}

}  // namespace
