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
// or the key is missing; the value (at most 2047 bytes) otherwise. The file is
// read as UTF-8 when it starts with the UTF-8 byte-order mark (skipped) or is
// valid UTF-8 with a character beyond ASCII, else as code page 936.
std::string ReadTitleFile(const std::string& exeFolder);
