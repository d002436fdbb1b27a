#pragma once
// The remote-control settings, in a table of their own in the settings file
// (remotectl, one row). The table is made by the first save: a file whose
// operator never saved them is never changed.

#include "settings/Db.h"

#include <string>

namespace remote {

inline constexpr int kDefaultPort = 9870;
inline constexpr const char* kLoopback = "127.0.0.1";

struct RemoteSettings {
    bool enabled = false;
    int port = kDefaultPort;
    std::string bind = kLoopback;
    // The token's salted hash (see Token.h); a token in clear from an
    // earlier version until it is hashed; empty: none set.
    std::string storedToken;

    bool operator==(const RemoteSettings&) const = default;
};

// The stored settings, or the defaults when nothing was ever saved. Throws
// db::Error when the file cannot be read.
RemoteSettings ReadRemoteSettings(db::Connection& connection);
// Writes them, making the table first when it is missing; on disk when it
// returns. Throws db::Error.
void SaveRemoteSettings(db::Connection& connection, const RemoteSettings& settings);

}  // namespace remote
