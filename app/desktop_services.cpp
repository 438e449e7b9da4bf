/*
 * Builds the desktop's service objects and registers them with a world under their engine
 * interface types. The short install chooses the player's data folder and the system clock, runs
 * the long one and then adds the UDP exchange. The long one makes the store first, because the
 * notifications are constructed on it.
 */
#include "app/desktop_services.h"

#include <memory>

#include "core/h_debug.h"
#include "engine/analytics.h"
#include "engine/device_clock.h"
#include "engine/key_value_store.h"
#include "engine/local_notifications.h"
#include "engine/platform/data_paths.h"
#include "engine/platform/desktop_share_sheet.h"
#include "engine/platform/desktop_social_login.h"
#include "engine/platform/posix_udp_exchange.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/interface_reachability.h"
#include "engine/platform/recorded_local_notifications.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/reachability.h"
#include "engine/resources.h"
#include "engine/share_sheet.h"
#include "engine/social_login.h"
#include "engine/udp_exchange.h"
#include "engine/world.h"

void DesktopServices::install(engine::World& world, engine::Settings settings) {
    install(world, std::move(settings), engine::DataPaths::userData(),
            std::make_shared<engine::SystemDeviceClock>());
    world.services().provide<engine::UdpExchange>(std::make_shared<engine::PosixUdpExchange>());
}

void DesktopServices::install(engine::World& world, engine::Settings settings,
                              const std::filesystem::path& folder,
                              std::shared_ptr<engine::DeviceClock> clock, StoreWrapper wrapStore) {
    HDebug::InstallMask();
    auto& services = world.services();
    std::shared_ptr<engine::KeyValueStore> store =
        std::make_shared<engine::SqliteKeyValueStore>(folder / kStoreFile);
    // The wrapper takes over the pointer and its result replaces the store, so this has to happen
    // before the store is registered and before the notifications bind to it. An empty wrapper
    // leaves the plain SQLite store in place.
    if (wrapStore) store = wrapStore(std::move(store));
    // The parameter is moved from here on; read the settings through shared, as the reachability
    // setup below does.
    auto shared = std::make_shared<engine::Settings>(std::move(settings));
    services.provide<engine::Settings>(shared);
    services.provide<engine::Reachability>(std::make_shared<engine::InterfaceReachability>(
        engine::InterfaceReachability::FromSettings(*shared)));
    services.provide<engine::KeyValueStore>(store);
    services.provide<engine::DeviceClock>(std::move(clock));
    services.provide<engine::Analytics>(
        std::make_shared<engine::FileAnalytics>(folder / kAnalyticsFile));
    // Gets a plain reference, so this argument gives it no share in the store's ownership.
    services.provide<engine::LocalNotifications>(
        std::make_shared<engine::RecordedLocalNotifications>(*store));
    services.provide<engine::Resources>(
        std::make_shared<engine::Resources>(engine::DataPaths::shippedData()));
    services.provide<engine::ShareSheet>(std::make_shared<engine::DesktopShareSheet>());
    services.provide<engine::SocialLogin>(std::make_shared<engine::DesktopSocialLogin>());
}
