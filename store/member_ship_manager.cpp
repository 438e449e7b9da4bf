/*
 * Keeps one membership object across scene loads and passes the daily payment on to
 * DiamondManager.
 */
#include "store/member_ship_manager.h"

#include "core/diamond_manager.h"
#include "core/h_debug.h"
#include "engine/singleton.h"
#include "engine/world.h"

void MemberShipManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void MemberShipManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// No record of the day is kept here; each call goes on to the diamond balance when there is one.
void MemberShipManager::AddDailyDiamond() {
    if (DiamondManager::ins == nullptr) {
        HDebug::Log("MemberShipManager", "no DiamondManager in the scene for the daily diamonds");
        return;
    }
    DiamondManager::ins->AddDailyDiamond();
}
