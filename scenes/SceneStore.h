#pragma once
// Scenes in the settings file, on the main window's connection. Their two
// tables are made the first time a scene is saved: a file that never held a
// scene is only read, and reads as holding none.

#include "Scene.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

struct SettingsStore;

namespace scenes {

// The scenes in their order; none when the file has no scene tables.
// Throws db::Error (a closed connection, a damaged table).
std::vector<Scene> LoadScenes(SettingsStore& store);

// Replaces every stored scene with these, in their order, in one
// transaction: on the file when it returns, and on an error nothing has
// changed. Makes the tables first when there are none (and does nothing when
// there are none and no scene to save). Throws InvalidScenes before touching
// the file, db::Error from the file.
void SaveScenes(SettingsStore& store, const std::vector<Scene>& scenes);

// The list as another writer left it differs from what the editor read.
class ChangedElsewhere : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stores edited in place of read, provided the file still holds read: the
// comparison and the write are one transaction, so a scene or route that
// another panel or editor changed since is never lost or overwritten.
// Nothing is written when edited equals read. Throws InvalidScenes before
// touching the file, ChangedElsewhere (nothing written) on such a change,
// db::Error from the file.
void SaveChanges(SettingsStore& store, const std::vector<Scene>& read, const std::vector<Scene>& edited);

// The scene of exactly that name (UTF-8), if stored.
std::optional<Scene> FindScene(SettingsStore& store, std::string_view name);

}  // namespace scenes
