#include "engine/platform/recorded_local_notifications.h"

#include <algorithm>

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
        record = nlohmann::json::parse(*text, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            Log::write(kLogName, "stored record unreadable; starting a new one");
            record = nlohmann::json();
        }
    }
    if (!record.contains("nextId") || !record["nextId"].is_number_integer()) record["nextId"] = 1;
    if (!record.contains("pending") || !record["pending"].is_array())
        record["pending"] = nlohmann::json::array();
    return record;
}

void save(KeyValueStore& store, const nlohmann::json& record) {
    store.set(RecordedLocalNotifications::kStoreKey, record.dump());
}

}  // namespace

int RecordedLocalNotifications::schedule(const std::string& channel, const std::string& title,
                                         const std::string& text, const std::string& smallIcon,
                                         const std::string& largeIcon, double fireAfterSeconds) {
    nlohmann::json record = load(store_);
    const int id = record["nextId"].get<int>();
    record["nextId"] = id + 1;
    const double after = std::max(0.0, fireAfterSeconds);
    record["pending"].push_back({{"id", id},
                                 {"channel", channel},
                                 {"title", title},
                                 {"text", text},
                                 {"smallIcon", smallIcon},
                                 {"largeIcon", largeIcon},
                                 {"fireAfterSeconds", after}});
    save(store_, record);
    Log::write(kLogName, "scheduled #" + std::to_string(id) + " on " + channel + " in " +
                             std::to_string(after) + " s: " + title);
    return id;
}

void RecordedLocalNotifications::cancelAll() {
    nlohmann::json record = load(store_);
    record["pending"] = nlohmann::json::array();
    save(store_, record);
    Log::write(kLogName, "cancelled all");
}

void RecordedLocalNotifications::cancel(int id) {
    nlohmann::json record = load(store_);
    auto& pending = record["pending"];
    const auto before = pending.size();
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [id](const nlohmann::json& n) { return n.value("id", 0) == id; }),
                  pending.end());
    if (pending.size() == before) return;
    save(store_, record);
    Log::write(kLogName, "cancelled #" + std::to_string(id));
}

}  // namespace engine
