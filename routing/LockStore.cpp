/*
 * Keeps locked outputs as rows of a one-column table through the db layer. Load reads every row
 * into a set. Lock creates the table when it is missing and inserts a row, both in one
 * transaction. Unlock deletes the row when the table exists. SetOutputLocked writes the file
 * before telling the model.
 */
#include "LockStore.h"

#include "RoutingModel.h"

#include "settings/Db.h"

namespace routing {
namespace {

// One row per locked output, numbered as the name tables count outputs.
constexpr const char* kTable = "outlock";
// The output number is the primary key, so there is one row for each locked output.
constexpr const char* kCreate = "CREATE TABLE outlock (outc INTEGER PRIMARY KEY)";

}  // namespace

LockStore::LockStore(db::Connection& connection) : connection_(connection) {}

std::set<int> LockStore::Load() const
{
    if (!connection_.HasTable(kTable)) return {};
    db::Query rows(connection_);
    rows.SetSql(std::string("select * from ") + kTable);
    db::Field& output = rows.DeclareField("outc", db::FieldKind::Integer);
    rows.Open();
    std::set<int> outputs;
    for (; !rows.Eof(); rows.Next()) outputs.insert(output.AsInteger());
    return outputs;
}

void LockStore::Lock(int output)
{
    db::Transaction transaction(connection_);
    if (!connection_.HasTable(kTable)) connection_.Execute(kCreate);
    // OR IGNORE makes locking an output that is already locked a no-op instead of a key error, so
    // Lock can be repeated.
    connection_.Execute("INSERT OR IGNORE INTO outlock (outc) VALUES (?)", {output});
    transaction.Commit();
}

void LockStore::Unlock(int output)
{
    if (!connection_.HasTable(kTable)) return;
    connection_.Execute("DELETE FROM outlock WHERE outc = ?", {output});
}

bool SetOutputLocked(db::Connection& connection, RoutingModel& model, int output, bool locked)
{
    // Refused here because the model's own Lock would refuse it only after the row had been
    // written.
    if (output < 1 || output > model.Size().outputs) return false;
    LockStore store(connection);
    if (locked) {
        store.Lock(output);
        // Within range by the check above, so this returns true.
        return model.Lock(output);
    }
    store.Unlock(output);
    return model.Unlock(output);
}

}  // namespace routing
