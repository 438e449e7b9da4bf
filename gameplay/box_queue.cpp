/*
 * Converts the queue of waiting boxes to JSON text and back. Writing is a plain dump, while
 * reading checks the text as a whole first and then each entry, so one bad entry costs only
 * itself. Entries end up in the returned queue, in the caller's list of levels above the car
 * table, or nowhere.
 */
#include "gameplay/box_queue.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/skipped_entries.h"
#include "core/stored_text.h"
#include "engine/log.h"

namespace {

constexpr const char* kKey = "BonusBoxInQueue";
// The highest mode accepted on reading; entries with a mode added after _secondCross are skipped
// until this limit moves.
constexpr int kLastBoxMode = static_cast<int>(ENUM_boxMode::_secondCross);

}  // namespace

std::string boxQueue::ToJson(const std::vector<boxQueue>& queue) {
    // Created as an array so that an empty queue is written as [] and not as null, which FromJson
    // would read as absent.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const boxQueue& box : queue)
        list.push_back({{"boxMode", static_cast<int>(box.boxMode)}, {"carIndex", box.carIndex}});
    return list.dump();
}

std::optional<std::vector<boxQueue>> boxQueue::FromJson(std::string_view text, int highestLevel,
                                                        std::string_view logClass,
                                                        std::vector<boxQueue>* beyondCarTable) {
    const auto parsed = StoredText::ParseJson(kKey, text, logClass);
    if (!parsed) return std::nullopt;
    if (!parsed->is_array()) {
        engine::Log::write(logClass, "the stored box queue (" + StoredText::Preview(text) +
                                         ") is not a list; read as absent");
        return std::nullopt;
    }
    if (parsed->size() > kMaxLength)
        engine::Log::write(logClass, "the stored box queue holds " +
                                         std::to_string(parsed->size()) + " boxes; the first " +
                                         std::to_string(kMaxLength) + " are read");
    std::vector<boxQueue> queue;
    SkippedEntries skipped(logClass, kKey);
    for (std::size_t k = 0; k < parsed->size() && k < kMaxLength; ++k) {
        const auto& entry = (*parsed)[k];
        const bool shaped =
            entry.is_object() && entry.contains("boxMode") && entry.contains("carIndex");
        // A missing or non-integer field becomes -1 here or 0 below, both out of range, so the
        // range check also rejects badly shaped entries. The values stay long long until checked,
        // so a huge number cannot wrap into a valid one.
        const long long mode = shaped ? StoredText::Whole(entry["boxMode"]).value_or(-1) : -1;
        const long long level = shaped ? StoredText::Whole(entry["carIndex"]).value_or(0) : 0;
        if (mode < 0 || mode > kLastBoxMode || level < 1) {
            skipped.Add("entry " + std::to_string(k + 1), "no box mode from 0 to 6 or no car level");
        } else if (level > highestLevel) {
            // With a highestLevel of 30, level 31 is handed to the caller and also logged as
            // skipped. A level that does not fit an int cannot be held in carIndex and is only
            // logged.
            if (beyondCarTable != nullptr && level <= std::numeric_limits<int>::max())
                beyondCarTable->push_back({static_cast<ENUM_boxMode>(mode), static_cast<int>(level)});
            skipped.Add("entry " + std::to_string(k + 1),
                        "no car level from 1 to " + std::to_string(highestLevel));
        } else {
            queue.push_back({static_cast<ENUM_boxMode>(mode), static_cast<int>(level)});
        }
    }
    // May be empty, which differs from nullopt: an empty list replaces the caller's queue, an
    // absent one leaves it alone.
    return queue;
}
