/*
 * Keeps the pending notifications as one JSON record in the key-value store. Each operation loads
 * the record, changes it in memory and writes it back whole, so nothing is cached between calls.
 * Loading also repairs the record, and the other functions depend on that: they read nextId,
 * pending and each entry's id without checking their types.
 */
#include "engine/platform/recorded_local_notifications.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

namespace {

constexpr std::string_view kLogName = "LocalNotifications";

// The stored record; a missing or unreadable entry starts a fresh one (ids keep counting only
// while the record survives, as the device store is wiped with the player's data).
nlohmann::json load(const KeyValueStore& store) {
    nlohmann::json record;
    if (auto text = store.get(RecordedLocalNotifications::kStoreKey)) {
        // With exceptions turned off, malformed text gives a discarded value that can be tested,
        // instead of a throw.
        record = nlohmann::json::parse(*text, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            Log::write(kLogName, "stored record unreadable; starting a new one");
            record = nlohmann::json();
        }
    }
    // On a fresh record this lookup turns the null value into an object and adds a null nextId,
    // which fails the test below and becomes 1.
    const auto& next = record["nextId"];
    if (!next.is_number_integer() || next.get<long long>() < 1 || next.get<long long>() > INT_MAX)
        record["nextId"] = 1;
    if (!record.contains("pending") || !record["pending"].is_array())
        record["pending"] = nlohmann::json::array();
    // Only entries with a whole-number id can be cancelled; anything else is dropped.
    auto& pending = record["pending"];
    const auto before = pending.size();
    // After this, inUse and cancel can read n["id"] as a number; a missing or non-integer id would
    // make them throw or fail.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const nlohmann::json& n) {
                                     return !n.is_object() || !n.contains("id") ||
                                            !n["id"].is_number_integer();
                                 }),
                  pending.end());
    if (pending.size() != before)
        Log::write(kLogName, "skipped " + std::to_string(before - pending.size()) +
                                 " unreadable pending entries");
    return record;
}

bool inUse(const nlohmann::json& record, long long id) {
    for (const auto& n : record["pending"])
        if (n["id"].get<long long>() == id) return true;
    return false;
}

// The id for a new notification: nextId, or after INT_MAX back from 1, skipping pending ids.
int takeId(nlohmann::json& record) {
    long long id = record["nextId"].get<long long>();
    // With n pending entries, n + 1 different candidates must include a free one, so the limit
    // does not cut the search short. If nextId is 3 while 3 and 4 are pending, the result is 5 and
    // 6 is stored.
    for (std::size_t tried = 0; inUse(record, id) && tried <= record["pending"].size(); ++tried)
        id = id >= INT_MAX ? 1 : id + 1;
    // Moves past the id just taken, so that a notification cancelled soon after does not pass its
    // id to the next one.
    record["nextId"] = id >= INT_MAX ? 1 : id + 1;
    return static_cast<int>(id);
}

void save(KeyValueStore& store, const nlohmann::json& record) {
    store.set(RecordedLocalNotifications::kStoreKey, record.dump());
}

}  // namespace

int RecordedLocalNotifications::schedule(const std::string& channel, const std::string& title,
                                         const std::string& text, const std::string& smallIcon,
                                         const std::string& largeIcon, double fireAfterSeconds) {
    nlohmann::json record = load(store_);
    const int id = takeId(record);
    // A negative delay becomes 0, so -2.5 is stored as 0. NaN becomes 0 as well, because std::max
    // keeps its first argument when the comparison is false.
    const double after = std::max(0.0, fireAfterSeconds);
    record["pending"].push_back({{"id", id},
                                 {"channel", channel},
                                 {"title", title},
                                 {"text", text},
                                 {"smallIcon", smallIcon},
                                 {"largeIcon", largeIcon},
                                 {"fireAfterSeconds", after}});
    // The new entry and the advanced nextId are written together, so the stored record does not
    // hold one without the other.
    save(store_, record);
    Log::write(kLogName, "scheduled #" + std::to_string(id) + " on " + channel + " in " +
                             std::to_string(after) + " s: " + title);
    return id;
}

void RecordedLocalNotifications::cancelAll() {
    nlohmann::json record = load(store_);
    // Empties the list but keeps nextId, so numbering goes on: after #1 to #3 are cancelled, the
    // next one is #4.
    record["pending"] = nlohmann::json::array();
    save(store_, record);
    Log::write(kLogName, "cancelled all");
}

void RecordedLocalNotifications::cancel(int id) {
    nlohmann::json record = load(store_);
    auto& pending = record["pending"];
    const auto before = pending.size();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [id](const nlohmann::json& n) { return n["id"].get<long long>() == id; }),
                  pending.end());
    // An id that is not pending is no error. The store is left as it was, so repairs made by load
    // are not written back either.
    if (pending.size() == before) return;
    save(store_, record);
    Log::write(kLogName, "cancelled #" + std::to_string(id));
}

}  // namespace engine
