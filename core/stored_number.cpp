#include "core/stored_number.h"

#include <charconv>
#include <cmath>

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"

double StoredNumber::Read(std::string_view key, std::string_view absentText,
                          std::string_view reader) {
    std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) text = std::string(absentText);
    double value = 0;
    if (Parse(text, value)) return value;
    HDebug::Log(reader, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                            ") is not a number; read 0");
    return 0;
}

bool StoredNumber::Parse(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

std::string StoredNumber::PlainText(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    const bool whole = value == std::floor(value) && std::fabs(value) < 1e21;
    const auto result =
        whole ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}
