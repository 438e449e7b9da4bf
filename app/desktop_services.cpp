#include "app/desktop_services.h"

#include <memory>

#include "engine/analytics.h"
#include "engine/device_clock.h"
#include "engine/key_value_store.h"
#include "engine/local_notifications.h"
#include "engine/platform/data_paths.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/recorded_local_notifications.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/resources.h"
#include "engine/world.h"

void DesktopServices::install(engine::World& world, engine::Settings settings) {
    auto& services = world.services();
    auto store =
        std::make_shared<engine::SqliteKeyValueStore>(engine::DataPaths::userData() / "prefs.db");
    services.provide<engine::Settings>(std::make_shared<engine::Settings>(std::move(settings)));
    services.provide<engine::KeyValueStore>(store);
    services.provide<engine::DeviceClock>(std::make_shared<engine::SystemDeviceClock>());
    services.provide<engine::Analytics>(std::make_shared<engine::FileAnalytics>());
    services.provide<engine::LocalNotifications>(
        std::make_shared<engine::RecordedLocalNotifications>(*store));
    services.provide<engine::Resources>(
        std::make_shared<engine::Resources>(engine::DataPaths::shippedData()));
}
