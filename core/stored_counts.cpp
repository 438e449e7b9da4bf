/*
 * Turns a stored JSON list into ints and keeps each count at its place in the list. One entry that
 * is not a whole number refuses the whole list, while one out of range is only bounded. An empty
 * list is a valid result without counts, not a refusal.
 */
#include "core/stored_counts.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/h_debug.h"
#include "core/stored_text.h"

std::optional<std::vector<int>> StoredCounts::Parse(std::string_view key, std::string_view text,
                                                    std::string_view reader) {
    const auto parsed = StoredText::ParseJson(key, text, reader);
    if (!parsed) return std::nullopt;
    const auto refuse = [&] {
        HDebug::Log(reader, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                ") is not a list of counts");
        return std::nullopt;
    };
    if (!parsed->is_array()) return refuse();
    constexpr long long kMax = std::numeric_limits<int>::max();
    std::vector<int> counts;
    bool held = false;
    for (const auto& value : *parsed) {
        const std::optional<long long> count = StoredText::Whole(value);
        if (!count) return refuse();
        // Bounded while still a long long, so the cast to int cannot wrap: [3, -2, 5000000000]
        // gives 3, 0 and 2147483647.
        const long long bounded = std::clamp(*count, 0LL, kMax);
        held = held || bounded != *count;
        counts.push_back(static_cast<int>(bounded));
    }
    if (held)
        HDebug::Log(reader, "stored " + std::string(key) +
                                " has counts below 0 or too large; they are held to 0.." +
                                std::to_string(kMax));
    return counts;
}
