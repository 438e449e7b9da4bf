/*
 * Registers the shop front as ins and keeps its object across scene loads if it has no parent.
 */
#include "store/diamond_shop_hud_manager.h"

#include "engine/singleton.h"
#include "engine/world.h"

void DiamondShopHudManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void DiamondShopHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
