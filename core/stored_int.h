#pragma once

#include <optional>
#include <string_view>

// The whole number stored under `key`, or none when the key is absent or its text is not a whole
// number (UplayerPrefs::GetInt would read such a text as 0). A text that does not parse is
// logged under `reader` with the key and the text.
std::optional<int> ReadStoredInt(std::string_view key, std::string_view reader);
