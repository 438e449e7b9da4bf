/*
 * Strips a text with Bare and gives the rest to std::from_chars, which must consume all of it; a
 * failure of any kind is an empty optional, not an exception.
 */
#include "core/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The cast matters: std::isspace is undefined for the negative values that a plain char may hold.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

template <class T>
std::optional<T> ParseAll(std::string_view text) {
    const auto bare = NumberText::Bare(text);
    if (!bare) return std::nullopt;
    T value{};
    const char* end = bare->data() + bare->size();
    const auto [ptr, ec] = std::from_chars(bare->data(), end, value);
    // "12a" stops at the "a", so ptr differs from end; a number too large for T sets ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string_view> NumberText::Bare(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // One "+" only, and not before a sign: from_chars takes a "-" but no "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<long long> NumberText::Whole(std::string_view text) {
    return ParseAll<long long>(text);
}

std::optional<int> NumberText::WholeIn(std::string_view text, int low, int high) {
    const std::optional<long long> value = Whole(text);
    // Compared as long long, so a large value cannot wrap into the range when narrowed.
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> NumberText::Finite(std::string_view text) {
    const std::optional<double> value = ParseAll<double>(text);
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}
