#pragma once
// The window caption from title.txt: section "title", key "cap", read by
// initialisation-file rules. QSettings is not used: its INI dialect splits
// values at commas and unescapes backslashes, which would change titles.

#include <optional>
#include <string>
#include <string_view>

// The value of key in section of an initialisation file's bytes, or nothing
// when the section or the key is missing. Names match without regard to case;
// the first matching key wins; blanks around names and values are dropped, and
// one pair of matching quotes around a value is removed.
std::optional<std::string> IniValue(std::string_view content, std::string_view section, std::string_view key);

// The caption for the window, in UTF-8: "Velmora" when the file, the section
// or the key is missing; the value (code page 936, at most 2047 bytes) otherwise.
std::string ReadTitleFile(const std::string& exeFolder);
