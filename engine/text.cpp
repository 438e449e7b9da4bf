/*
 * Splits text with colour tags into runs of one colour. parseRuns() scans once from the left,
 * gathers characters in a buffer and writes them out when a valid tag changes the colour. A stack
 * of colours lets a closing tag return to the enclosing one. plainText() joins the same runs, so
 * both agree on what counts as a tag.
 */
#include "engine/text.h"

#include <optional>

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", optionally in double quotes.
std::optional<Color> parseHexColor(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    // Alpha starts at 1, so a colour of six digits is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const int high = hexDigit(value[i]), low = hexDigit(value[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The digits "80" give 8 * 16 + 0 = 128, about 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::vector<TextRun> Text::parseRuns(const std::string& source, Color baseColor) {
    static constexpr std::string_view open = "<color=";
    static constexpr std::string_view close = "</color>";
    std::vector<TextRun> runs;
    // The base colour is never popped, so back() is always valid and a closing tag without an
    // opening one stays as text.
    std::vector<Color> colors{baseColor};
    std::string pending;
    // Uses the top of the stack, so it must run before a push or pop. Text of the same colour as
    // the last run joins it, and an empty buffer adds no run.
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, colors.back()});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < source.size()) {
        if (source.compare(i, open.size(), open) == 0) {
            const std::size_t end = source.find('>', i);
            if (end != std::string::npos) {
                if (auto color =
                        parseHexColor(source.substr(i + open.size(), end - i - open.size()))) {
                    flush();
                    colors.push_back(*color);
                    i = end + 1;
                    continue;
                }
            }
        } else if (colors.size() > 1 && source.compare(i, close.size(), close) == 0) {
            flush();
            colors.pop_back();
            i += close.size();
            continue;
        }
        // A malformed tag arrives here too: only its first character is taken, and the scan goes
        // on right behind it.
        pending += source[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::runs() const {
    // Without rich text the tags stay visible as ordinary characters.
    if (!richText) {
        if (text.empty()) return {};
        return {TextRun{text, color}};
    }
    return parseRuns(text, color);
}

std::string Text::plainText() const {
    std::string plain;
    for (const auto& run : runs()) plain += run.text;
    return plain;
}

}  // namespace engine
