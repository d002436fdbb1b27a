#include "LineSettingsFile.h"

#include "settings/Db.h"
#include "settings/SettingsStore.h"
#include "settings/SqliteHandle.h"
#include "tests/settings/SettingsFiles.h"

void WriteLineSettingsFile(const std::string& exeFolder, const std::string& port)
{
    db::SqliteDatabase database;
    database.Open(exeFolder + "mswdb.mdb", true);
    database.Execute("PRAGMA key = '" + db::ParseConnectionString(ComposeConnectionString(exeFolder)).password + "'");
    database.Execute(std::string(settings_test::kSchema));
    database.Execute("INSERT INTO swset (com, incount, outcount) VALUES ('" + port + "', 2, 2);" +
                     settings_test::NameRows("incap", {1, 2}) + settings_test::NameRows("outcap", {1, 2}));
}
