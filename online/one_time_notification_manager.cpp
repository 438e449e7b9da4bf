/*
 * Registers the shared instance on waking, releases it on destruction, and offers a start-up
 * routine that finishes without waiting.
 */
#include "online/one_time_notification_manager.h"

#include "engine/singleton.h"

void OneTimeNotificationManager::Awake() {
    engine::claimSingleton(ins, this);
}

void OneTimeNotificationManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine OneTimeNotificationManager::Initialize() {
    co_return;
}
