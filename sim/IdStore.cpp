/*
 * Reads and writes the stored ID as raw bytes in one file; Save writes a sibling file named with
 * ".new" appended, then renames it over the path.
 */
#include "IdStore.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sim {

std::optional<std::string> IdStore::Load() const
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Every byte is kept and nothing is trimmed, so a trailing newline in a hand-edited file
    // becomes part of the ID.
    std::string id{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (id.empty())
        return std::nullopt;
    return id;
}

void IdStore::Save(const std::string& id) const
{
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << id;
        out.flush();
        if (!out)
            throw std::system_error(errno, std::generic_category(), "writing " + temporary);
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "renaming to " + path_);
}

}  // namespace sim
