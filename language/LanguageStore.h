#pragma once
// The language chosen in the tools menu, kept in the settings file's table
// uilang (one row, one column lang), made by the first choice: a file
// where no language was ever chosen is never changed.

#include "UiLanguage.h"

#include "settings/Db.h"

#include <optional>
#include <string>

namespace language {

// The kept choice; none when the table or its row is missing or holds an
// unknown code. Throws db::Error.
std::optional<UiLanguage> ReadStoredLanguage(db::Connection& connection);
// Keeps the choice, making the table on the first call. Throws db::Error.
void SaveStoredLanguage(db::Connection& connection, UiLanguage language);

// The kept choice of mswdb.mdb in exeFolder (with its trailing "/"), read
// before the main window exists so that its very first texts are in that
// language. A file that cannot be read gives none: the window reports it
// when it opens the file itself.
std::optional<UiLanguage> ReadStoredLanguageBeforeStart(const std::string& exeFolder);

}  // namespace language
