#include "core/stored_int.h"

#include <charconv>
#include <string>

#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"

std::optional<int> ReadStoredInt(std::string_view key, std::string_view reader) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first != std::string::npos) {
        int value = 0;
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc() && ptr == end) return value;
    }
    engine::Log::write(reader, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                   ") is not a whole number; read as absent");
    return std::nullopt;
}
