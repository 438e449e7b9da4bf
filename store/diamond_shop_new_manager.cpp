#include "store/diamond_shop_new_manager.h"

#include "engine/singleton.h"

void DiamondShopNewManager::Awake() {
    engine::claimSingleton(ins, this);
}

void DiamondShopNewManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void DiamondShopNewManager::LoadData() {
    // No catalogue call in this build: the shop stays as it is.
}
