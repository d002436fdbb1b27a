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

// The settings file's port column holds 10 characters: a short link to a
// terminal ("/tmp/" + prefix + a number of the process), removed at the end.
class ShortLink {
public:
    ShortLink(const std::string& prefix, const std::string& target)
        : path_("/tmp/" + prefix + std::to_string(::getpid() % 1000))
    {
        std::filesystem::remove(path_);
        std::filesystem::create_symlink(target, path_);
    }
    ~ShortLink() { std::filesystem::remove(path_); }
    ShortLink(const ShortLink&) = delete;
    ShortLink& operator=(const ShortLink&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench
