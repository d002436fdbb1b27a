#include "SettingsStore.h"

#include "SqliteHandle.h"

namespace {

// Makes a name table hold one row per channel up to count: adds the numbers
// after the row count, or removes every row numbered above count.
void SyncNameTable(db::Query& names, db::Field& number, int count)
{
    const int rows = names.RecordCount();
    if (count > rows) {
        for (int channel = rows + 1; channel <= count; ++channel) {
            names.Insert();
            number.SetAsInteger(channel);
            names.Post();
        }
    } else if (count < rows) {
        names.First();
        while (!names.Eof()) {
            if (number.AsInteger() > count) names.Delete();  // the following row is tested next
            else names.Next();
        }
    }
}

}  // namespace

SettingsStore::SettingsStore()
{
    ADOQuery1.SetSql("select * from swset");
    ADOQuery1.DeclareField("id", db::FieldKind::Integer).SetReadOnly(true);
    ADOQuery1.DeclareField("swid", db::FieldKind::Integer);
    // Declared VARCHAR(10), but not limited here: on this platform a port may
    // be named by its device path.
    ADOQuery1.DeclareField("com", db::FieldKind::Text);
    ADOQuery1.DeclareField("incount", db::FieldKind::Integer);
    ADOQuery1.DeclareField("outcount", db::FieldKind::Integer);

    ADOQuery2.SetSql("select * from incap");
    ADOQuery2.DeclareField("inc", db::FieldKind::Integer).SetReadOnly(true);
    ADOQuery2.DeclareField("cap", db::FieldKind::Text, kNameChars);
    ADOQuery2.SetOrderColumn("inc");

    ADOQuery3.SetSql("select * from outcap");
    ADOQuery3.DeclareField("outc", db::FieldKind::Integer).SetReadOnly(true);
    ADOQuery3.DeclareField("cap", db::FieldKind::Text, kNameChars);
    ADOQuery3.SetOrderColumn("outc");
}

std::string ComposeConnectionString(const std::string& exeFolder)
{
    // The path is quoted so that a folder name with ";" or "=" in it cannot
    // cut the string.
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + db::Quoted(exeFolder + "mswdb.mdb", '"') +
           ";Persist Security Info=False;Jet OLEDB:Database Password=482917";
}

void SettingsStore::ConnectAtStartup(const std::string& exeFolder)
{
    ADOConnection1.Close();
    ADOConnection1.SetConnectionString(ComposeConnectionString(exeFolder));
    ADOConnection1.Open();
    ADOQuery1.Open();
    ADOQuery2.Open();
    ADOQuery3.Open();
}

BasicSettings ReadSwitcherSettings(SettingsStore& store)
{
    db::Query& swset = store.ADOQuery1;
    return {swset.FieldByName("com").AsString(), swset.FieldByName("incount").AsString(),
            swset.FieldByName("outcount").AsString()};
}

void SaveSwitcherSettings(SettingsStore& store, const BasicSettings& values)
{
    db::Query& swset = store.ADOQuery1;
    swset.Edit();
    swset.FieldByName("com").SetAsString(values.com);
    swset.FieldByName("incount").SetAsString(values.inputText);
    swset.FieldByName("outcount").SetAsString(values.outputText);
    swset.Post();
}

void SyncChannelTables(SettingsStore& store)
{
    db::Field& inc = store.ADOQuery2.FieldByName("inc");
    db::Field& outc = store.ADOQuery3.FieldByName("outc");
    outc.SetReadOnly(false);
    inc.SetReadOnly(false);
    SyncNameTable(store.ADOQuery2, inc, store.ADOQuery1.FieldByName("incount").AsInteger());
    SyncNameTable(store.ADOQuery3, outc, store.ADOQuery1.FieldByName("outcount").AsInteger());
    outc.SetReadOnly(true);
    inc.SetReadOnly(true);
}
