// The connection string: composed for the executable's folder and parsed
// back by the database layer, whatever the folder's name holds.

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, ComposedWithTheFolderQuoted)
{
    // The data source is the folder plus the file name, wrapped in double quotes; the folder
    // already ends in a slash.
    EXPECT_EQ(ComposeConnectionString("/opt/velmora/"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/opt/velmora/mswdb.mdb\";Persist Security "
              "Info=False;Jet OLEDB:Database Password=482917");
}

TEST(ConnectionString, ParsesBackEveryFolderName)
{
    // Separators, an equals sign, an embedded key, quotes, an apostrophe, non-ASCII text and edge
    // spaces must all parse back into exactly the folder plus file name.
    for (const std::string folder : {"/opt/velmora/", "/tmp/a;b/", "/tmp/x=y; Data Source=/etc/", "/tmp/say \"hi\"/",
                                     "/tmp/it's/", "/tmp/输入 通道/", "/tmp/ lead and trail /"}) {
        SCOPED_TRACE(folder);
        const db::ConnectionParts parts = db::ParseConnectionString(ComposeConnectionString(folder));
        EXPECT_EQ(parts.provider, "Microsoft.Jet.OLEDB.4.0");
        EXPECT_EQ(parts.dataSource, folder + "mswdb.mdb");
        EXPECT_EQ(parts.password, "482917");
    }
}

TEST(ConnectionString, ParsesPlainValuesAndIgnoresUnknownKeys)
{
    // Keys match ignoring case and surrounding blanks, the unknown Mode key is skipped, and a
    // single-quoted value keeps its semicolon.
    const db::ConnectionParts parts = db::ParseConnectionString(
        "provider = Microsoft.Jet.OLEDB.4.0 ;Data Source=/srv/mswdb.mdb;Mode=Share Deny None;"
        "Jet OLEDB:Database Password='4;2'");
    EXPECT_EQ(parts.provider, "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(parts.dataSource, "/srv/mswdb.mdb");
    EXPECT_EQ(parts.password, "4;2");

    // A key absent from the string leaves its part empty.
    EXPECT_EQ(db::ParseConnectionString("Data Source=x").provider, "");
}

}  // namespace
