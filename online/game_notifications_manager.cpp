/*
 * Turns a reminder request into one call on the world's notification service, looked up for each
 * request, and logs the channel when there is no service.
 */
#include "online/game_notifications_manager.h"

#include "core/h_debug.h"
#include "engine/local_notifications.h"
#include "engine/singleton.h"
#include "engine/world.h"

void GameNotificationsManager::Awake() {
    engine::claimSingleton(ins, this, engine::SingletonRule::NewerWins);
}

void GameNotificationsManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GameNotificationsManager::SendOfflineNotifAndroid(
    const std::string& Title, const std::string& Text, const std::string& SmallIcon,
    const std::string& LargeIcon, int minuteToFire, const std::string& categoryID) {
    auto* notifications = world().services().find<engine::LocalNotifications>();
    if (notifications == nullptr) {
        HDebug::Log("GameNotificationsManager", "no notification service: " + categoryID);
        return;
    }
    // Minutes become seconds, so 90 gives 5400.0; multiplying by a double also keeps large minute
    // counts from overflowing an int.
    notifications->schedule(categoryID, Title, Text, SmallIcon, LargeIcon, minuteToFire * 60.0);
}
