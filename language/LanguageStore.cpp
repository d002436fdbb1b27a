/*
 * Reads and writes the lang field of the uilang table's first row through the settings connection,
 * creating the table only when saving.
 */
#include "LanguageStore.h"

#include "settings/SettingsStore.h"

namespace language {
namespace {

constexpr const char* kTable = "uilang";
constexpr int kCodeChars = 8;

}  // namespace

std::optional<UiLanguage> ReadStoredLanguage(db::Connection& connection)
{
    if (!connection.HasTable(kTable)) return std::nullopt;
    db::Query query(connection);
    // Both functions select all columns but declare only lang, eight characters wide.
    query.SetSql(std::string("select * from ") + kTable);
    db::Field& lang = query.DeclareField("lang", db::FieldKind::Text, kCodeChars);
    query.Open();
    // An existing table without a row gives none.
    if (query.RecordCount() == 0) return std::nullopt;
    query.First();
    // A stored code the parser does not know gives none.
    return ParseUiLanguage(lang.AsString());
}

void SaveStoredLanguage(db::Connection& connection, UiLanguage language)
{
    if (!connection.HasTable(kTable))
        connection.Execute(std::string("CREATE TABLE ") + kTable + " (lang VARCHAR(8))");
    db::Query query(connection);
    query.SetSql(std::string("select * from ") + kTable);
    db::Field& lang = query.DeclareField("lang", db::FieldKind::Text, kCodeChars);
    query.Open();
    query.First();
    query.Edit();  // the first save adds the row
    lang.SetAsString(UiLanguageCode(language));
    query.Post();
}

std::optional<UiLanguage> ReadStoredLanguageBeforeStart(const std::string& exeFolder)
{
    try {
        db::Connection connection;
        connection.SetConnectionString(ComposeConnectionString(exeFolder));
        connection.Open();
        return ReadStoredLanguage(connection);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

}  // namespace language
