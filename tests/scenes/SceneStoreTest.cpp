// Scenes in the settings file: their tables appear with the first saved
// scene and not before, every save is on the file when it returns, a bad
// list changes nothing, and a smaller matrix keeps every route.

#include "SettingsFiles.h"

#include "scenes/SceneStore.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using scenes::kAllOutputs;
using scenes::Scene;
using scenes::SceneRoute;

// The counts of the settings record, as the panel gives them to the scenes.
scenes::MatrixSize StoredSize(SettingsStore& store)
{
    // Reads the record ADOQuery1 currently holds: incount becomes inputs and outcount outputs, as
    // the 4 and 8 checks below confirm.
    db::Query& swset = store.ADOQuery1;
    return {swset.FieldByName("incount").AsInteger(), swset.FieldByName("outcount").AsInteger()};
}

std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // The whole file is read in binary, so the comparison notices a change to any byte.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first scene mixes all three modes and an all-outputs route; the second uses channel 128 and
// a gap of 0.
const std::vector<Scene> kTwoScenes = {
    {"讲座", 100, {{3, 5, 'V'}, {1, 2, 'M'}, {12, kAllOutputs, 'M'}, {10, 9, 'A'}}},
    {"视频会议", 0, {{128, 128, 'V'}}},
};

class SceneStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 16 by 16 record with three input names and no scene tables, which the first test
        // depends on.
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 16, 16);" +
                                                           settings_test::NameRows("incap", {1, 2, 3}));
        store.ConnectAtStartup(folder.Path());
    }

    bool HasSceneTables() const
    {
        // In sqlite_master, column 1 is the object's name; both tables must be present, and either
        // one alone counts as false.
        const auto tables = settings_test::ReadTable(folder.SettingsFile(), "sqlite_master");
        return std::any_of(tables.begin(), tables.end(), [](const auto& row) { return row[1] == "scene"; }) &&
               std::any_of(tables.begin(), tables.end(), [](const auto& row) { return row[1] == "sceneroute"; });
    }

    settings_test::TempFolder folder;
    SettingsStore store;
};

TEST_F(SceneStoreTest, AFileWithoutScenesIsOnlyRead)
{
    // The bytes and the write time are taken before any scene call, so loading, finding and an
    // empty save are shown to leave the file untouched.
    const std::string before = Bytes(folder.SettingsFile());
    const auto modified = std::filesystem::last_write_time(folder.SettingsFile());
    EXPECT_TRUE(scenes::LoadScenes(store).empty());
    EXPECT_FALSE(scenes::FindScene(store, "讲座").has_value());
    scenes::SaveScenes(store, {});  // nothing to save: still no tables
    store.ADOConnection1.Close();
    EXPECT_EQ(Bytes(folder.SettingsFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(folder.SettingsFile()), modified);
    EXPECT_FALSE(HasSceneTables());
}

TEST_F(SceneStoreTest, TheFirstSavedSceneMakesTheTablesAndComesBackAsSaved)
{
    scenes::SaveScenes(store, kTwoScenes);
    EXPECT_TRUE(HasSceneTables());
    EXPECT_EQ(scenes::LoadScenes(store), kTwoScenes);

    // Another connection sees the same rows: the save is on the file.
    SettingsStore other;
    other.ConnectAtStartup(folder.Path());
    EXPECT_EQ(scenes::LoadScenes(other), kTwoScenes);
    // FindScene matches the whole name: "视频" is a prefix of "视频会议" and finds nothing.
    EXPECT_EQ(scenes::FindScene(other, "视频会议"), kTwoScenes[1]);
    EXPECT_FALSE(scenes::FindScene(other, "视频").has_value());
}

TEST_F(SceneStoreTest, ASaveReplacesTheListInItsNewOrder)
{
    scenes::SaveScenes(store, kTwoScenes);
    // Reversed order, one renamed scene with its first route dropped, and a scene with no routes
    // at the largest gap allowed.
    std::vector<Scene> changed = {kTwoScenes[1], kTwoScenes[0]};
    changed[1].name = "讲座 2";
    changed[1].routes.erase(changed[1].routes.begin());
    changed.push_back({"空", scenes::kMaxGapMs, {}});
    scenes::SaveScenes(store, changed);
    EXPECT_EQ(scenes::LoadScenes(store), changed);
    // An empty save leaves the tables in place but empty, unlike a file that never had a scene.
    scenes::SaveScenes(store, {});
    EXPECT_TRUE(scenes::LoadScenes(store).empty());
    EXPECT_TRUE(HasSceneTables());
}

TEST_F(SceneStoreTest, ABadListChangesNothing)
{
    // Each list breaks one rule: an empty or blank name, 201 characters, a duplicate name, a gap
    // outside 0 to kMaxGapMs, input 0, output 129 or -1, mode X, or a control character or NUL in
    // the name.
    const std::vector<std::vector<Scene>> bad = {
        {{"", 100, {}}},
        {{"  ", 100, {}}},
        {{std::string(201, 'x'), 100, {}}},
        {{"a", 100, {}}, {"a", 0, {}}},
        {{"a", -1, {}}},
        {{"a", scenes::kMaxGapMs + 1, {}}},
        {{"a", 100, {{0, 1, 'M'}}}},
        {{"a", 100, {{1, 129, 'M'}}}},
        {{"a", 100, {{1, -1, 'M'}}}},
        {{"a", 100, {{1, 1, 'X'}}}},
        {{"a\nb", 100, {}}},
        {{"a\rb", 100, {}}},
        {{"a\tb", 100, {}}},
        {{std::string("a\0b", 3), 100, {}}},
    };
    // Before any good save, a rejected list must not create the tables either.
    for (const auto& scenes : bad) {
        EXPECT_THROW(scenes::SaveScenes(store, scenes), scenes::InvalidScenes);
        EXPECT_FALSE(HasSceneTables());
    }
    scenes::SaveScenes(store, kTwoScenes);
    for (const auto& scenes : bad) EXPECT_THROW(scenes::SaveScenes(store, scenes), scenes::InvalidScenes);
    EXPECT_EQ(scenes::LoadScenes(store), kTwoScenes);
}

TEST_F(SceneStoreTest, ANameOfTheLongestLengthIsKept)
{
    std::string longest;
    // The same count passes both as three-byte UTF-8 characters and as ASCII, so the limit counts
    // characters, not bytes.
    for (int i = 0; i < kNameChars; ++i) longest += "讲";
    const std::vector<Scene> list = {{longest, 100, {}}, {std::string(kNameChars, 'x'), 0, {}}};
    scenes::SaveScenes(store, list);
    EXPECT_EQ(scenes::LoadScenes(store), list);
}

TEST_F(SceneStoreTest, ARouteWithoutAModeIsNeverSent)
{
    scenes::SaveScenes(store, kTwoScenes);
    // Another program left the first route without its mode.
    settings_test::ExecuteOnFile(folder.SettingsFile(), "UPDATE sceneroute SET mode = '' WHERE pos = 1;");
    const std::vector<Scene> loaded = scenes::LoadScenes(store);
    ASSERT_EQ(loaded[0].routes.size(), kTwoScenes[0].routes.size());
    // Loading keeps the route, but FitsMatrix rejects it even on the full 128 by 128 matrix, while
    // its neighbour still fits.
    EXPECT_FALSE(scenes::FitsMatrix(loaded[0].routes[0], {128, 128}));
    EXPECT_TRUE(scenes::FitsMatrix(loaded[0].routes[1], {128, 128}));
}

// The other panel is a process of its own with its own connection.
void InAnotherProcess(const std::string& folder, const std::function<void(SettingsStore&)>& work)
{
    // The child opens its own connection, and _exit skips the static destructors and the buffered
    // output it inherited from the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        try {
            SettingsStore other;
            other.ConnectAtStartup(folder);
            work(other);
        } catch (...) {
            // Any exception in the child becomes exit status 1, which fails the parent's check
            // below.
            status = 1;
        }
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SceneStoreTest, AStaleSaveLosesNoSceneOfAnotherPanel)
{
    scenes::SaveScenes(store, kTwoScenes);
    const std::vector<Scene> read = scenes::LoadScenes(store);
    std::vector<Scene> withY = kTwoScenes;
    withY.push_back({"Y", 0, {{1, 1, 'V'}}});
    InAnotherProcess(folder.Path(), [&](SettingsStore& other) { scenes::SaveScenes(other, withY); });

    std::vector<Scene> edited = read;
    edited[0].gapMs = 300;
    // The base `read` predates scene Y, so the save is refused, and Y is still on the file
    // afterwards.
    EXPECT_THROW(scenes::SaveChanges(store, read, edited), scenes::ChangedElsewhere);
    EXPECT_EQ(scenes::LoadScenes(store), withY);

    // Read again, the same edit goes in beside the other panel's scene.
    const std::vector<Scene> reread = scenes::LoadScenes(store);
    edited = reread;
    edited[0].gapMs = 300;
    // With a fresh base the same edit succeeds, and a separate process confirms it reached the
    // file.
    scenes::SaveChanges(store, reread, edited);
    InAnotherProcess(folder.Path(), [&](SettingsStore& other) {
        if (scenes::LoadScenes(other) != edited) throw std::runtime_error("not on the file");
    });
}

TEST_F(SceneStoreTest, AFailedWriteLeavesTheStoredScenes)
{
    scenes::SaveScenes(store, kTwoScenes);
    // Another program's trigger refuses the second route: the write fails half-way.
    settings_test::ExecuteOnFile(folder.SettingsFile(),
                                 "CREATE TRIGGER refuse BEFORE INSERT ON sceneroute WHEN NEW.pos = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    std::vector<Scene> changed = kTwoScenes;
    changed[0].name = "changed";
    EXPECT_THROW(scenes::SaveScenes(store, changed), db::Error);
    EXPECT_EQ(scenes::LoadScenes(store), kTwoScenes);
}

TEST_F(SceneStoreTest, ASaveSurvivesAKillRightAfter)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        scenes::SaveScenes(store, kTwoScenes);
        // The child dies without closing anything, so only what SaveScenes put on the file before
        // returning can survive.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    SettingsStore reopened;
    reopened.ConnectAtStartup(folder.Path());
    EXPECT_EQ(scenes::LoadScenes(reopened), kTwoScenes);
}

TEST_F(SceneStoreTest, ASmallerMatrixKeepsEveryRouteAndFlagsThoseOutside)
{
    scenes::SaveScenes(store, kTwoScenes);
    SaveSwitcherSettings(store, {"COM1", "4", "8"});
    SyncChannelTables(store);
    EXPECT_EQ(scenes::LoadScenes(store), kTwoScenes);
    // With 4 inputs and 8 outputs: {3,5} and {1,2} fit, {12,all} fails on input 12 > 4, {10,9}
    // fails on output 9 > 8, and {128,128} fails too.
    const scenes::MatrixSize size = StoredSize(store);
    EXPECT_EQ(size.inputs, 4);
    EXPECT_EQ(size.outputs, 8);
    std::vector<bool> fits;
    for (const SceneRoute& route : kTwoScenes[0].routes) fits.push_back(scenes::FitsMatrix(route, size));
    EXPECT_EQ(fits, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(scenes::FitsMatrix(kTwoScenes[1].routes[0], size));

    // After growing back, every route fits again, so none was dropped while the matrix was small.
    SaveSwitcherSettings(store, {"COM1", "128", "128"});
    SyncChannelTables(store);
    EXPECT_EQ(scenes::LoadScenes(store), kTwoScenes);
    for (const Scene& scene : kTwoScenes)
        for (const SceneRoute& route : scene.routes) EXPECT_TRUE(scenes::FitsMatrix(route, StoredSize(store)));
}

TEST(SceneCommands, EachRouteIsTheButtonsCommand)
{
    // Two-digit zero padding applies below 100 ({1,2,'M'} gives 00V01M02). kAllOutputs gives 00VM
    // plus the input plus TOALL, leaving out the mode letter, so {100,all,'V'} gives 00VM100TOALL.
    const std::vector<std::pair<SceneRoute, std::string>> cases = {
        {{1, 2, 'M'}, "00V01M02"},   {{3, 5, 'V'}, "00V03V05"},         {{10, 9, 'A'}, "00V10A09"},
        {{128, 128, 'V'}, "00V128V128"}, {{12, kAllOutputs, 'M'}, "00VM12TOALL"}, {{100, kAllOutputs, 'V'}, "00VM100TOALL"},
    };
    for (const auto& [route, command] : cases) EXPECT_EQ(scenes::RouteCommand(route), command);
}

TEST(SceneCommands, ARouteFitsWhenBothChannelsAreInTheMatrix)
{
    const scenes::MatrixSize size{16, 8};
    // The bounds are inclusive: input 16 and output 8 fit, while 17, 9, input 0 and an unknown
    // mode do not.
    EXPECT_TRUE(scenes::FitsMatrix({16, 8, 'M'}, size));
    EXPECT_TRUE(scenes::FitsMatrix({16, kAllOutputs, 'M'}, size));
    EXPECT_FALSE(scenes::FitsMatrix({17, 1, 'M'}, size));
    EXPECT_FALSE(scenes::FitsMatrix({1, 9, 'M'}, size));
    EXPECT_FALSE(scenes::FitsMatrix({0, 1, 'M'}, size));
    EXPECT_FALSE(scenes::FitsMatrix({1, 1, '?'}, size));
    // kAllOutputs passes any output count, but with an empty size, input 1 already fails.
    EXPECT_FALSE(scenes::FitsMatrix({1, kAllOutputs, 'M'}, {}));
}

}  // namespace
