/*
 * Reads the preference as text first, so that a missing key, an unreadable number and a real 0
 * stay apart. A stored text equal to UplayerPrefs::kAbsentText counts as a missing key and is not
 * logged.
 */
#include "core/stored_int.h"

#include <limits>
#include <string>

#include "core/number_text.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"

std::optional<int> ReadStoredInt(std::string_view key, std::string_view reader) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    const std::optional<int> value = NumberText::WholeIn(text, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max());
    if (value) return value;
    engine::Log::write(reader, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                   ") is not a whole number; read as absent");
    return std::nullopt;
}
