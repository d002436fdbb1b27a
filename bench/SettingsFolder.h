#pragma once
// A folder of its own with a settings file made by velmora-initdb, for the
// measures that start the panel itself.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

class SettingsFolder {
public:
    SettingsFolder(const std::string& name, const std::string& port)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        const std::string command =
            std::string(VELMORA_INITDB_PATH) + " " + path_.string() + " --port " + port + " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("velmora-initdb failed");
    }
    ~SettingsFolder() { std::filesystem::remove_all(path_); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    std::string Folder() const { return path_.string() + "/"; }
    std::filesystem::path File() const { return path_ / "mswdb.mdb"; }

private:
    std::filesystem::path path_;
};

}  // namespace bench
