#pragma once
// The file that keeps the switcher's ID across restarts: it holds exactly the
// ID bytes that "DYT" last stored.

#include <optional>
#include <string>

namespace sim {

class IdStore {
public:
    explicit IdStore(std::string path) : path_(std::move(path)) {}

    // The stored ID, or nothing when the file is missing or empty.
    std::optional<std::string> Load() const;
    // Replaces the file through a renamed temporary, so a crash leaves the
    // old ID or the new one. Throws std::system_error.
    void Save(const std::string& id) const;

private:
    std::string path_;
};

}  // namespace sim
