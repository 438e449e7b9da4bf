#include "engine/platform/recorded_local_notifications.h"

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/memory_key_value_store.h"

namespace {

nlohmann::json Pending(const engine::MemoryKeyValueStore& store) {
    return nlohmann::json::parse(store.get("LocalNotifications").value())["pending"];
}

TEST(RecordedLocalNotifications, RecordsSchedulesAndCancelsAcrossRestarts) {
    engine::MemoryKeyValueStore store;
    engine::Log::clear();
    int offline = 0;
    {
        engine::RecordedLocalNotifications notifications(store);
        offline = notifications.schedule("Offline_id", "Your cars earned", "Come back", "icon_1",
                                         "icon_offline", 7200);
        const int daily = notifications.schedule("DailyReward_Id", "Daily reward", "Claim it",
                                                 "icon_1", "icon_daily", -5);
        EXPECT_NE(offline, daily);
        notifications.cancel(daily);
        notifications.cancel(999);  // unknown: ignored
    }
    auto pending = Pending(store);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["channel"], "Offline_id");
    EXPECT_EQ(pending[0]["largeIcon"], "icon_offline");
    EXPECT_EQ(pending[0]["fireAfterSeconds"], 7200.0);
    EXPECT_TRUE(engine::Log::contains("scheduled #"));

    // A new instance over the same store goes on from the record: ids stay unique.
    engine::RecordedLocalNotifications restarted(store);
    const int next = restarted.schedule("DailyReward_Id", "t", "x", "icon_1", "icon_daily", 60);
    EXPECT_GT(next, offline + 1);
    restarted.cancelAll();
    EXPECT_TRUE(Pending(store).empty());
    EXPECT_TRUE(engine::Log::contains("cancelled all"));
}

TEST(RecordedLocalNotifications, UnreadableRecordStartsAfresh) {
    engine::MemoryKeyValueStore store;
    store.set("LocalNotifications", "{not json");
    engine::RecordedLocalNotifications notifications(store);
    EXPECT_EQ(notifications.schedule("Offline_id", "a", "b", "icon_1", "icon_offline", 1), 1);
    EXPECT_EQ(Pending(store).size(), 1u);
}


// A record edited by hand or cut short: entries that are not objects or have no whole-number id
// are dropped (logged), cancel never throws, and ids wrap past INT_MAX to free ones.
TEST(RecordedLocalNotifications, OddRecordsAreToleratedAndIdsWrap) {
    engine::MemoryKeyValueStore store;
    store.set("LocalNotifications",
              R"({"nextId": 2147483647, "pending": [7, "x", {"id": "1"}, {"title": "no id"},)"
              R"( {"id": 1, "channel": "Offline_id"}]})");
    engine::RecordedLocalNotifications notifications(store);
    EXPECT_NO_THROW(notifications.cancel(5));
    EXPECT_TRUE(engine::Log::contains("skipped 4 unreadable pending entries"));
    EXPECT_EQ(notifications.schedule("Offline_id", "a", "b", "icon_1", "icon_offline", 1), INT_MAX);
    // 1 is still pending, so the wrapped id is 2.
    EXPECT_EQ(notifications.schedule("Offline_id", "a", "b", "icon_1", "icon_offline", 1), 2);
    notifications.cancel(1);
    EXPECT_EQ(Pending(store).size(), 2u);

    store.set("LocalNotifications", R"({"nextId": -4, "pending": {}})");
    EXPECT_EQ(notifications.schedule("Offline_id", "a", "b", "icon_1", "icon_offline", 1), 1);
}

}  // namespace
