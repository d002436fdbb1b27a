#pragma once
// The locked outputs in the settings file. Their table is made by the first
// lock: a file that never held one is only read, and reads as holding none.

#include <set>

namespace db {
class Connection;
}

namespace routing {

class LockStore {
public:
    // On an open connection (the panel's own), for as long as the store lives.
    explicit LockStore(db::Connection& connection);

    // The locked outputs; none when the file has no lock table. Throws db::Error.
    std::set<int> Load() const;
    // Each is on the file when it returns. Throws db::Error.
    void Lock(int output);
    void Unlock(int output);  // nothing to do when the file has no lock table

private:
    db::Connection& connection_;
};

class RoutingModel;

// Locks or unlocks the output on the file first, then in the model, whose
// subscribers hear it: a refusal of the file leaves the model as it was.
// False, nothing written, for an output outside the model's matrix. Throws db::Error.
bool SetOutputLocked(db::Connection& connection, RoutingModel& model, int output, bool locked);

}  // namespace routing
