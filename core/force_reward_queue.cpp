#include "core/force_reward_queue.h"

#include <charconv>

namespace {

// A piece counts when it is a whole decimal integer above 0: blanks around it and a leading '+'
// are allowed.
bool ParsePiece(std::string_view piece, int& value) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    if (piece.empty()) return false;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    if (*first == '+') ++first;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || end != last || parsed <= 0) return false;
    value = parsed;
    return true;
}

}  // namespace

std::vector<int> ForceRewardQueue::Parse(std::string_view text) {
    std::vector<int> amounts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(kSeparator, start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int value = 0;
        if (ParsePiece(piece, value)) amounts.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + kSeparator.size();
    }
    return amounts;
}

std::string ForceRewardQueue::Format(const std::vector<int>& amounts) {
    if (amounts.empty()) return "0";
    std::string text;
    for (int amount : amounts) {
        text += std::to_string(amount);
        text += kSeparator;
    }
    return text;
}

std::string ForceRewardQueue::RemovePaid(std::string_view text, int amount, std::size_t position) {
    std::vector<int> amounts = Parse(text);
    if (position < amounts.size() && amounts[position] == amount) {
        amounts.erase(amounts.begin() + static_cast<std::ptrdiff_t>(position));
    } else {
        for (auto it = amounts.rbegin(); it != amounts.rend(); ++it) {
            if (*it == amount) {
                amounts.erase(std::next(it).base());
                break;
            }
        }
    }
    return Format(amounts);
}
