/*
 * Checks stored JSON for size, then nesting, then syntax, and turns each refusal into one log line
 * and an empty result. The log line quotes the text through Preview, so a huge or binary text
 * cannot flood the log. Whole then takes integers out of the parsed tree.
 */
#include "core/stored_text.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/h_debug.h"

std::string StoredText::Preview(std::string_view text) {
    std::string shown;
    const std::size_t count = text.size() < kPreviewChars ? text.size() : kPreviewChars;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned, so that bytes from 0x80 up compare and print as 128 to 255; where char is
        // signed they would be negative.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return std::to_string(text.size()) + " bytes \"" + shown +
           (text.size() > count ? "...\"" : "\"");
}

std::optional<nlohmann::ordered_json> StoredText::ParseJson(std::string_view key,
                                                            std::string_view text,
                                                            std::string_view reader,
                                                            const MemberFilter& keepMember) {
    const auto refuse = [&](const char* why) {
        HDebug::Log(reader, "stored " + std::string(key) + " (" + Preview(text) + ") " + why +
                                "; read as absent");
        return std::nullopt;
    };
    if (text.size() > kMaxJsonBytes) return refuse("is too large");
    // The parser calls back at every opening bracket, so a deep text is refused before the
    // recursive parse or dump could run out of stack.
    bool tooDeep = false;
    using Event = nlohmann::ordered_json::parse_event_t;
    const nlohmann::ordered_json::parser_callback_t countDepth =
        [&tooDeep, &keepMember](int depth, Event event, nlohmann::ordered_json& parsed) {
            if (event == Event::object_start || event == Event::array_start) {
                // The outermost bracket arrives with depth 0, so depths 0 to 15 are the 16 allowed
                // levels and a 17th nested bracket sets the flag.
                if (depth >= kMaxJsonDepth) tooDeep = true;
            }
            if (tooDeep) return false;
            // A key at depth 1 belongs to the outermost object. In a list of objects the keys come
            // at depth 2, so the filter does not touch them.
            if (event == Event::key && depth == 1 && keepMember)
                return keepMember(parsed.get_ref<const std::string&>());
            return true;
        };
    auto parsed = nlohmann::ordered_json::parse(text, countDepth, false);
    // Tested before the syntax, because refusing values in the callback also leaves the result
    // discarded and the log would then name the wrong reason.
    if (tooDeep) return refuse("nests too deep");
    if (parsed.is_discarded()) return refuse("is not JSON");
    return parsed;
}

std::optional<long long> StoredText::Whole(const nlohmann::ordered_json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    // The parser holds non-negative whole numbers as unsigned, so 9223372036854775808 passes the
    // integer test although it is one more than a long long holds.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(kLargest))
        return kLargest;
    return value.get<long long>();
}
