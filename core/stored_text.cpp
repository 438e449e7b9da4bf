#include "core/stored_text.h"

#include <cstdio>

#include "core/h_debug.h"

std::string StoredText::Preview(std::string_view text) {
    std::string shown;
    const std::size_t count = text.size() < kPreviewChars ? text.size() : kPreviewChars;
    for (std::size_t i = 0; i < count; ++i) {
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
                                                            std::string_view reader) {
    const auto refuse = [&](const char* why) {
        HDebug::Log(reader, "stored " + std::string(key) + " (" + Preview(text) + ") " + why +
                                "; read as absent");
        return std::nullopt;
    };
    if (text.size() > kMaxJsonBytes) return refuse("is too large");
    // The parser calls back at every opening bracket, so a deep text is refused before the
    // recursive parse or dump could run out of stack.
    bool tooDeep = false;
    const nlohmann::ordered_json::parser_callback_t countDepth =
        [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
            if (event == nlohmann::ordered_json::parse_event_t::object_start ||
                event == nlohmann::ordered_json::parse_event_t::array_start) {
                if (depth >= kMaxJsonDepth) tooDeep = true;
            }
            return !tooDeep;
        };
    auto parsed = nlohmann::ordered_json::parse(text, countDepth, false);
    if (tooDeep) return refuse("nests too deep");
    if (parsed.is_discarded()) return refuse("is not JSON");
    return parsed;
}
