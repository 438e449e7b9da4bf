#include "gameplay/box_queue.h"

#include <nlohmann/json.hpp>

#include "core/stored_text.h"
#include "engine/log.h"

namespace {

constexpr const char* kKey = "BonusBoxInQueue";
constexpr int kLastBoxMode = static_cast<int>(ENUM_boxMode::_secondCross);

}  // namespace

std::string boxQueue::ToJson(const std::vector<boxQueue>& queue) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const boxQueue& box : queue)
        list.push_back({{"boxMode", static_cast<int>(box.boxMode)}, {"carIndex", box.carIndex}});
    return list.dump();
}

std::optional<std::vector<boxQueue>> boxQueue::FromJson(std::string_view text, int highestLevel,
                                                        std::string_view logClass) {
    const auto parsed = StoredText::ParseJson(kKey, text, logClass);
    if (!parsed) return std::nullopt;
    if (!parsed->is_array()) {
        engine::Log::write(logClass, "the stored box queue (" + StoredText::Preview(text) +
                                         ") is not a list; read as absent");
        return std::nullopt;
    }
    std::vector<boxQueue> queue;
    std::size_t position = 0;
    for (const auto& entry : *parsed) {
        ++position;
        const bool shaped = entry.is_object() && entry.contains("boxMode") &&
                            entry.contains("carIndex") && entry["boxMode"].is_number_integer() &&
                            entry["carIndex"].is_number_integer();
        const long long mode = shaped ? entry["boxMode"].get<long long>() : -1;
        const long long level = shaped ? entry["carIndex"].get<long long>() : 0;
        if (!shaped || mode < 0 || mode > kLastBoxMode || level < 1 || level > highestLevel) {
            engine::Log::write(logClass, "stored queued box " + std::to_string(position) +
                                             " has no box mode from 0 to 6 or no car level from 1 "
                                             "to " +
                                             std::to_string(highestLevel) + "; skipped");
            continue;
        }
        queue.push_back({static_cast<ENUM_boxMode>(mode), static_cast<int>(level)});
    }
    return queue;
}
