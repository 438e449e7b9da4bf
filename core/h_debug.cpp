#include "core/h_debug.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log.h"

namespace {

constexpr std::string_view kMask = "***";

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where a bare (unquoted) secret ends: blanks, separators of query strings and JSON, quotes.
bool EndsBareValue(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '&' || c == ',' || c == ';' ||
           c == '"' || c == '\'' || c == '}' || c == ']' || c == ')' || c == '<' || c == '>';
}

// Case-insensitive match of the lower-case `word` at `pos`, standing as a whole word.
bool WordAt(std::string_view text, std::size_t pos, std::string_view word) {
    if (pos + word.size() > text.size()) return false;
    if (pos > 0 && IsWordChar(text[pos - 1])) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
    const std::size_t end = pos + word.size();
    return end == text.size() || !IsWordChar(text[end]);
}

// After a field name: an optional closing quote, blanks, ":" or "=", blanks. Returns where the
// value starts, or npos when the name is not followed by a value (plain prose).
std::size_t ValueStart(std::string_view text, std::size_t pos) {
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) ++pos;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size() || (text[pos] != ':' && text[pos] != '=')) return std::string_view::npos;
    ++pos;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
}

// End of the value starting at `pos`: up to the closing quote for a quoted value, otherwise up to
// the end of the line for a header (its value may hold blanks, "Bearer x") or a bare-value stop.
std::size_t ValueEnd(std::string_view text, std::size_t pos, bool wholeLine) {
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos];
        std::size_t end = pos + 1;
        while (end < text.size() && text[end] != quote) end += (text[end] == '\\') ? 2 : 1;
        return std::min(end, text.size());
    }
    std::size_t end = pos;
    if (wholeLine) {
        while (end < text.size() && text[end] != '\n' && text[end] != '\r' && text[end] != '"' &&
               text[end] != ',' && text[end] != '}')
            ++end;
    } else {
        while (end < text.size() && !EndsBareValue(text[end])) ++end;
    }
    return end;
}

struct Field {
    std::string_view name;
    bool wholeLine;
};

constexpr std::array<Field, 5> kSecretFields = {{
    {"authorization", true},
    {"password", false},
    {"access_token", false},
    {"refresh_token", false},
    {"token", false},
}};

}  // namespace

std::string HDebug::Mask(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        bool masked = false;
        for (const Field& field : kSecretFields) {
            if (!WordAt(text, pos, field.name)) continue;
            const std::size_t start = ValueStart(text, pos + field.name.size());
            if (start == std::string_view::npos || start >= text.size()) break;
            const bool quoted = text[start] == '"' || text[start] == '\'';
            const std::size_t end = ValueEnd(text, start, field.wholeLine);
            const std::size_t valueFrom = quoted ? start + 1 : start;
            if (end <= valueFrom) break;
            out.append(text.substr(pos, valueFrom - pos));
            out.append(kMask);
            pos = end;
            masked = true;
            break;
        }
        if (masked) continue;
        if (WordAt(text, pos, "bearer")) {
            std::size_t start = pos + 6;
            while (start < text.size() && IsBlank(text[start])) ++start;
            std::size_t end = start;
            while (end < text.size() && !EndsBareValue(text[end])) ++end;
            if (start > pos + 6 && end > start) {
                out.append(text.substr(pos, start - pos));
                out.append(kMask);
                pos = end;
                continue;
            }
        }
        out.push_back(text[pos]);
        ++pos;
    }
    return out;
}

void HDebug::InstallMask() {
    engine::Log::setMask(&HDebug::Mask);
}

void HDebug::Log(std::string_view ClassName, std::string_view text) {
    if (!IsShowLog) return;
    static const bool installed = (InstallMask(), true);
    (void)installed;
    engine::Log::write(ClassName, text);
}
