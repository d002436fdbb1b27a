/*
 * Reads and writes the ordered scene list in two tables on the settings connection. LoadScenes
 * reads the scene rows by position, remembers where each row id landed in the result, and then
 * hangs each route row on its owner. Every write replaces the whole list: WriteScenes deletes all
 * rows and inserts the list again, renumbering ids and positions from 1, inside a transaction its
 * caller opens. SaveScenes and SaveChanges run CheckScenes before they touch the file. SaveChanges
 * also rereads the stored list inside its transaction and refuses to write when that list no
 * longer matches what the editor read.
 */
#include "SceneStore.h"

#include "settings/SettingsStore.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace scenes {
namespace {

// A scene row keeps its place (pos) and pause; its routes point to its id
// and keep their own place. Channel numbers as the name tables count them;
// outc 0 stands for every output.
constexpr const char* kCreateScene =
    "CREATE TABLE scene (id INTEGER PRIMARY KEY, pos INTEGER NOT NULL, name VARCHAR(200) NOT NULL UNIQUE, "
    "gap INTEGER NOT NULL)";
constexpr const char* kCreateRoute =
    "CREATE TABLE sceneroute (scene INTEGER NOT NULL REFERENCES scene (id), pos INTEGER NOT NULL, "
    "inc INTEGER NOT NULL, outc INTEGER NOT NULL, mode VARCHAR(1) NOT NULL)";

}  // namespace

std::vector<Scene> LoadScenes(SettingsStore& store)
{
    db::Connection& connection = store.ADOConnection1;
    if (!connection.HasTable("scene")) return {};

    db::Query sceneRows(connection);
    sceneRows.SetSql("select * from scene");
    db::Field& id = sceneRows.DeclareField("id", db::FieldKind::Integer);
    db::Field& name = sceneRows.DeclareField("name", db::FieldKind::Text);
    db::Field& gap = sceneRows.DeclareField("gap", db::FieldKind::Integer);
    sceneRows.SetOrderColumn("pos");
    sceneRows.Open();
    std::vector<Scene> scenes;
    // Maps a stored id to its index in scenes, because ids need not follow positions: rows id 7 at
    // pos 1 and id 3 at pos 2 give {7:0, 3:1}.
    std::map<int, std::size_t> placeOfId;
    for (; !sceneRows.Eof(); sceneRows.Next()) {
        placeOfId[id.AsInteger()] = scenes.size();
        scenes.push_back({name.AsString(), gap.AsInteger(), {}});
    }

    db::Query routeRows(connection);
    routeRows.SetSql("select * from sceneroute");
    db::Field& scene = routeRows.DeclareField("scene", db::FieldKind::Integer);
    db::Field& input = routeRows.DeclareField("inc", db::FieldKind::Integer);
    db::Field& output = routeRows.DeclareField("outc", db::FieldKind::Integer);
    db::Field& mode = routeRows.DeclareField("mode", db::FieldKind::Text);
    // Routes are ordered by pos across all scenes, so each scene's routes arrive in their own
    // order even when scenes interleave.
    routeRows.SetOrderColumn("pos");
    routeRows.Open();
    for (; !routeRows.Eof(); routeRows.Next()) {
        const auto owner = placeOfId.find(scene.AsInteger());
        if (owner == placeOfId.end()) continue;  // a route whose scene is gone
        const std::string letter = mode.AsString();
        // A route with an empty mode text is kept with mode '?' instead of being dropped.
        scenes[owner->second].routes.push_back({input.AsInteger(), output.AsInteger(), letter.empty() ? '?' : letter[0]});
    }
    return scenes;
}

namespace {

// Replaces the stored list inside the caller's transaction, making the
// tables when there are none.
void WriteScenes(db::Connection& connection, const std::vector<Scene>& scenes)
{
    // Only the scene table is checked, because both tables are made together here within the same
    // transaction.
    if (!connection.HasTable("scene")) {
        connection.Execute(kCreateScene);
        connection.Execute(kCreateRoute);
    }
    // Routes are deleted before scenes because route rows refer to scene ids.
    connection.Execute("DELETE FROM sceneroute");
    connection.Execute("DELETE FROM scene");
    for (std::size_t place = 0; place < scenes.size(); ++place) {
        const Scene& scene = scenes[place];
        // Each id also serves as the scene's pos, so after a save the third scene has id 3 and pos
        // 3, and a later load sees ids and positions match.
        const auto id = static_cast<std::int32_t>(place + 1);
        connection.Execute("INSERT INTO scene (id, pos, name, gap) VALUES (?, ?, ?, ?)",
                           {id, id, scene.name, scene.gapMs});
        for (std::size_t step = 0; step < scene.routes.size(); ++step) {
            const SceneRoute& route = scene.routes[step];
            connection.Execute("INSERT INTO sceneroute (scene, pos, inc, outc, mode) VALUES (?, ?, ?, ?, ?)",
                               {id, static_cast<std::int32_t>(step + 1), route.input, route.output,
                                std::string(1, route.mode)});
        }
    }
}

}  // namespace

// Validates before any file access, so invalid scenes never open a transaction.
void SaveScenes(SettingsStore& store, const std::vector<Scene>& scenes)
{
    CheckScenes(scenes);
    db::Connection& connection = store.ADOConnection1;
    // An empty list with no tables returns at once, so a file that never held a scene is not given
    // tables.
    if (scenes.empty() && !connection.HasTable("scene")) return;
    db::Transaction transaction(connection);
    WriteScenes(connection, scenes);
    transaction.Commit();
}

void SaveChanges(SettingsStore& store, const std::vector<Scene>& read, const std::vector<Scene>& edited)
{
    CheckScenes(edited);
    db::Connection& connection = store.ADOConnection1;
    // Equal lists return before the transaction starts, so no write lock is taken for a save with
    // no changes.
    if (edited == read) return;
    // The write lock is taken first, so no other writer comes between the
    // comparison and the write.
    db::Transaction transaction(connection);
    // LoadScenes runs on the same connection inside the transaction, so it sees the list as stored
    // now, and the throw comes before WriteScenes writes anything.
    if (LoadScenes(store) != read) throw ChangedElsewhere(QCoreApplication::translate("SceneStore", "场景已被其他程序或窗口修改,已重新读取,请重新修改!").toStdString());
    WriteScenes(connection, edited);
    transaction.Commit();
}

std::optional<Scene> FindScene(SettingsStore& store, std::string_view name)
{
    // Loads the whole list and takes the first exact match; the UNIQUE name column lets at most
    // one row match.
    std::vector<Scene> scenes = LoadScenes(store);
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scene& scene) { return scene.name == name; });
    if (found == scenes.end()) return std::nullopt;
    return std::move(*found);
}

}  // namespace scenes
