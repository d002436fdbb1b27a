#include "RemoteSettings.h"

namespace remote {
namespace {

constexpr const char* kTable = "remotectl";
constexpr int kTextChars = 64;

// The table's one row, through a query of its own on the window's connection.
class RemoteTable {
public:
    explicit RemoteTable(db::Connection& connection) : query(connection)
    {
        query.SetSql(std::string("select * from ") + kTable);
        enabled = &query.DeclareField("enabled", db::FieldKind::Integer);
        port = &query.DeclareField("port", db::FieldKind::Integer);
        bind = &query.DeclareField("bind", db::FieldKind::Text, kTextChars);
        token = &query.DeclareField("token", db::FieldKind::Text, kTextChars);
        query.Open();
    }

    db::Query query;
    db::Field* enabled;
    db::Field* port;
    db::Field* bind;
    db::Field* token;
};

}  // namespace

RemoteSettings ReadRemoteSettings(db::Connection& connection)
{
    RemoteSettings settings;
    if (!connection.HasTable(kTable)) return settings;
    RemoteTable table(connection);
    if (table.query.RecordCount() == 0) return settings;
    table.query.First();
    settings.enabled = table.enabled->AsInteger() != 0;
    settings.port = table.port->IsNull() ? kDefaultPort : table.port->AsInteger();
    settings.bind = table.bind->AsString();
    settings.storedToken = table.token->AsString();
    return settings;
}

void SaveRemoteSettings(db::Connection& connection, const RemoteSettings& settings)
{
    if (!connection.HasTable(kTable))
        connection.Execute(std::string("CREATE TABLE ") + kTable +
                           " (enabled INTEGER, port INTEGER, bind VARCHAR(64), token VARCHAR(64))");
    // What the row held before (a token in clear of an earlier version) is
    // overwritten on the page, not left in its free space.
    connection.Execute("PRAGMA secure_delete = ON");
    RemoteTable table(connection);
    table.query.First();
    table.query.Edit();  // the first save adds the row
    table.enabled->SetAsInteger(settings.enabled ? 1 : 0);
    table.port->SetAsInteger(settings.port);
    table.bind->SetAsString(settings.bind);
    table.token->SetAsString(settings.storedToken);
    table.query.Post();
}

}  // namespace remote
