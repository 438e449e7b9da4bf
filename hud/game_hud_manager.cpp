/*
 * Registers the holder of the page controllers as the scene's singleton.
 */
#include "hud/game_hud_manager.h"

#include "engine/singleton.h"

void GameHudManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GameHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
