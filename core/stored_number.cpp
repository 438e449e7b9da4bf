/*
 * Converts between numbers and their stored text, reducing what it cannot use to 0 so that callers
 * need no error path. Read sends either the stored text or the caller's absentText through the
 * same Parse and the same test for negatives.
 */
#include "core/stored_number.h"

#include <charconv>
#include <cmath>

#include "core/h_debug.h"
#include "core/number_text.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"

double StoredNumber::Read(std::string_view key, std::string_view absentText,
                          std::string_view reader) {
    const std::string stored = UplayerPrefs::GetString(key);
    const bool absent = stored == UplayerPrefs::kAbsentText;
    const std::string_view text = absent ? absentText : std::string_view(stored);
    double value = 0;
    const bool parsed = Parse(text, value);
    // Balances, income and experience are never below 0; the absent text of the income ("-1")
    // reads 0 without a line.
    if (parsed && value >= 0) return value;
    if (!absent)
        HDebug::Log(reader, "stored " + std::string(key) + " (" + StoredText::Preview(stored) +
                                (parsed ? ") is below 0; read 0" : ") is not a number; read 0"));
    return 0;
}

// On failure `value` keeps what it held before, so the result has to be checked.
bool StoredNumber::Parse(std::string_view text, double& value) {
    const std::optional<double> parsed = NumberText::Finite(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

std::string StoredNumber::PlainText(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Whole numbers take the fixed form because the shortest form of 100000 would be 1e+05. Below
    // 1e21 that is at most 21 digits and a sign, which fits the buffer.
    const bool whole = value == std::floor(value) && std::fabs(value) < 1e21;
    const auto result =
        whole ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 0)
              : std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // Negative zero counts as whole and would otherwise keep its sign.
    return text == "-0" ? "0" : text;
}
