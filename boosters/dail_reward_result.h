#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The daily-reward calendar: one entry per day in calendar order, each with its rewards. It is
// cached as JSON text under dailyRewardData:
//   {"daily": [{"day": 1, "rewards": [{"type": 4, "quantity": 10}]}, ...]}
struct ResulRewards {
    int type = 0;  // the daily reward's type code
    int quantity = 0;
};

struct ResultDaily {
    int day = 0;  // not read: the calendar goes by the entry's position
    std::vector<ResulRewards> rewards;
};

struct DailRewardResult {
    std::vector<ResultDaily> daily;

    // The calendar of a JSON text; nothing when the text is not JSON or not an object, or when a
    // member present has another type than the record's.
    static std::optional<DailRewardResult> FromJson(std::string_view text);
};
