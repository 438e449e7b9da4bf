/*
 * Turns the queue's text into a list of amounts and back. Removal goes through both steps: it
 * parses the text, drops at most one amount and formats the rest, so pieces that do not count
 * disappear from the text as well.
 */
#include "core/force_reward_queue.h"

#include <limits>
#include <optional>

#include "core/number_text.h"

namespace {

// A piece counts when it is a whole decimal integer above 0: blanks around it and a leading '+'
// are allowed.
bool ParsePiece(std::string_view piece, int& value) {
    const std::optional<int> parsed =
        NumberText::WholeIn(piece, 1, std::numeric_limits<int>::max());
    if (parsed) value = *parsed;
    return parsed.has_value();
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
        // "5_sep_7_sep_" splits into "5", "7" and a last empty piece, which ParsePiece refuses;
        // that piece has no separator after it and ends the loop.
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
                // A reverse iterator's base() lies one past its element, so the next one's base()
                // is the matched element itself. The erase invalidates the iterators, hence the
                // break.
                amounts.erase(std::next(it).base());
                break;
            }
        }
    }
    return Format(amounts);
}
