/*
 * Writes the settings database that the window reads at start-up. It opens mswdb.mdb in the given
 * folder, keys it with the password parsed from the composed connection string, and creates the
 * test schema. It then inserts one swset row, followed by a name row for every input and output
 * channel.
 */
#include "LineSettingsFile.h"

#include "settings/Db.h"
#include "settings/SettingsStore.h"
#include "settings/SqliteHandle.h"
#include "tests/settings/SettingsFiles.h"

#include <numeric>
#include <vector>

namespace {

// Channel numbers from 1: Channels(3) gives {1, 2, 3}, and Channels(0) gives an empty list.
std::vector<int> Channels(int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

}  // namespace

void WriteLineSettingsFile(const std::string& exeFolder, const std::string& port, int inputs, int outputs)
{
    db::SqliteDatabase database;
    database.Open(exeFolder + "mswdb.mdb", true);
    database.Execute("PRAGMA key = '" + db::ParseConnectionString(ComposeConnectionString(exeFolder)).password + "'");
    database.Execute(std::string(settings_test::kSchema));
    database.Execute("INSERT INTO swset (com, incount, outcount) VALUES ('" + port + "', " +
                     std::to_string(inputs) + ", " + std::to_string(outputs) + ");" +
                     settings_test::NameRows("incap", Channels(inputs)) +
                     settings_test::NameRows("outcap", Channels(outputs)));
}
