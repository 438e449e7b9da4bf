/*
 * Converts the reward calendar between its records and JSON text. FromJson is lenient about absent
 * members, which keep their defaults, but strict about types: one wrong type anywhere rejects the
 * whole text, so no half-read calendar gets out. ToJson writes the same shape back.
 */
#include "boosters/dail_reward_result.h"

#include <nlohmann/json.hpp>

#include "core/stored_text.h"

namespace {

// False means present but not an integer. A missing quantity leaves 0 in place, while 2.5 fails
// the whole calendar.
bool ReadInt(const nlohmann::ordered_json& object, const char* name, int& out) {
    if (!object.contains(name)) return true;
    const auto& value = object[name];
    if (!value.is_number_integer()) return false;
    out = value.get<int>();
    return true;
}

}  // namespace

std::optional<DailRewardResult> DailRewardResult::FromJson(std::string_view text) {
    const auto parsed = StoredText::ParseJson("dailyRewardData", text, "DailRewardResult");
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto& json = *parsed;
    DailRewardResult result;
    if (!json.contains("daily")) return result;
    const auto& daily = json["daily"];
    if (!daily.is_array()) return std::nullopt;
    for (const auto& entry : daily) {
        if (!entry.is_object()) return std::nullopt;
        ResultDaily day;
        if (!ReadInt(entry, "day", day.day)) return std::nullopt;
        // An entry without rewards is still kept as an empty day, since dropping it would shift
        // every later day by one position.
        if (entry.contains("rewards")) {
            const auto& rewards = entry["rewards"];
            if (!rewards.is_array()) return std::nullopt;
            for (const auto& r : rewards) {
                if (!r.is_object()) return std::nullopt;
                ResulRewards reward;
                if (!ReadInt(r, "type", reward.type) || !ReadInt(r, "quantity", reward.quantity))
                    return std::nullopt;
                day.rewards.push_back(reward);
            }
        }
        result.daily.push_back(std::move(day));
    }
    return result;
}

std::string DailRewardResult::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ResultDaily& entry : daily) {
        nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
        for (const ResulRewards& reward : entry.rewards)
            rewards.push_back({{"type", reward.type}, {"quantity", reward.quantity}});
        entries.push_back({{"day", entry.day}, {"rewards", std::move(rewards)}});
    }
    // An ordered object keeps members in the order they are inserted, which the default JSON type
    // would sort by name.
    nlohmann::ordered_json root;
    root["daily"] = std::move(entries);
    return root.dump(4);
}
