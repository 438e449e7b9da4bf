#include "store/member_ship_manager.h"

#include "core/not_built_yet.h"
#include "engine/singleton.h"
#include "engine/world.h"

void MemberShipManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void MemberShipManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void MemberShipManager::AddDailyDiamond() {
    LogNotBuiltYet("MemberShipManager", "DiamondManager::AddDailyDiamond");
}
