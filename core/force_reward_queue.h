#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text of the forced-reward queue (key ForceReward): diamond amounts as decimal integers, each
// followed by "_sep_". The server settings append at the end and the game pays from the end. Only
// pieces that are whole integers above 0 count; "-1" (absent), "0", empty pieces and pieces that
// do not parse are skipped.
class ForceRewardQueue {
  public:
    static constexpr std::string_view kSeparator = "_sep_";

    // The amounts that count, in stored order.
    static std::vector<int> Parse(std::string_view text);
    // The amounts, each followed by the separator; "0" when there are none.
    static std::string Format(const std::vector<int>& amounts);
    // The queue after paying `amount`, which was the amount at `position` of Parse when it was
    // reported. Only that piece goes: pieces appended since then stay. When the piece is no longer
    // at its position, the last piece of that amount goes; when there is none, nothing does.
    static std::string RemovePaid(std::string_view text, int amount, std::size_t position);
};
