#include "online/game_center_service_manager.h"

#include "core/not_built_yet.h"
#include "engine/singleton.h"

void GameCenterServiceManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GameCenterServiceManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GameCenterServiceManager::OnConnectClick() {
    LogNotBuiltYet("GameCenterServiceManager", "HudEvenetHandler::LoadingWindow");
    // The sign-in of the inert platform layer never completes, so nothing follows.
}
