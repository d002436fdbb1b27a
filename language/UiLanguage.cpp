/*
 * Maps language codes to the enum and back, and picks the run's language from an optional
 * command-line choice and an optional stored one.
 */
#include "UiLanguage.h"

namespace language {

std::optional<UiLanguage> ParseUiLanguage(std::string_view code)
{
    if (code == "zh") return UiLanguage::Chinese;
    if (code == "en") return UiLanguage::English;
    return std::nullopt;
}

// Any value but English gives "zh", so ParseUiLanguage(UiLanguageCode(x)) gives x back for both
// values.
const char* UiLanguageCode(UiLanguage language) { return language == UiLanguage::English ? "en" : "zh"; }

UiLanguage ChooseUiLanguage(std::optional<UiLanguage> forThisRun, std::optional<UiLanguage> stored)
{
    // Example: no --lang and a stored English gives English; neither given gives Chinese.
    return forThisRun.value_or(stored.value_or(UiLanguage::Chinese));
}

}  // namespace language
