#include "online/game_center_service_manager.h"

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "hud/hud_evenet_handler.h"

void GameCenterServiceManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GameCenterServiceManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GameCenterServiceManager::OnConnectClick() {
    if (HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->LoadingWindow != nullptr)
        HudEvenetHandler::ins->LoadingWindow->setActive(true);
    // The sign-in of the inert platform layer never completes, so nothing follows.
}
