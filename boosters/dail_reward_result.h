#pragma once

#include <optional>
#include <string>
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
    // The cache text: pretty printed, members in the order daily, day, rewards, type, quantity.
    std::string ToJson() const;
};

// The server's answer to the calendar request as its callback receives it.
struct DailyRewardModel {
    int status = 0;
    DailRewardResult result;
};

struct DailyRewardsUtilities {
    bool isError = false;
    std::optional<DailyRewardModel> dailyRewardModel;
};
