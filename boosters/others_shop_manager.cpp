#include "boosters/others_shop_manager.h"

#include "engine/singleton.h"

void OthersShopManager::Awake() {
    engine::claimSingleton(ins, this);
}

void OthersShopManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
