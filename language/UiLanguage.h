#pragma once
// The language of the panel's texts. Chinese is the language the texts are
// written in; English comes from the translation kept in translations/.
// Pure C++: which language a run uses, from what it was told.

#include <optional>
#include <string_view>

namespace language {

enum class UiLanguage { Chinese, English };

// "zh" or "en", as --lang and the stored choice spell them; anything else: none.
std::optional<UiLanguage> ParseUiLanguage(std::string_view code);
const char* UiLanguageCode(UiLanguage language);

// --lang for this run wins, then the choice kept in the settings file, then
// Chinese, whatever the desktop's locale says.
UiLanguage ChooseUiLanguage(std::optional<UiLanguage> forThisRun, std::optional<UiLanguage> stored);

}  // namespace language
