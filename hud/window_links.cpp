/*
 * Fills the callback slots of the diamond and time managers, so that core code can reach the
 * windows without including HUD headers. The callbacks capture nothing and look up the current
 * singletons on each call, so they hold no pointer that could go stale. When the singleton is
 * absent, actions do nothing and queries answer false or null.
 */
#include "hud/window_links.h"

#include "core/diamond_manager.h"
#include "core/time_manager.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"

namespace {

HudEvenetHandler* Windows() {
    return HudEvenetHandler::ins;
}

void LinkTimeManager(TimeManager& time) {
    auto& links = time.links;
    links.setOpenWindow = [](bool open) {
        if (auto* w = Windows()) w->openWindow = open;
    };
    links.lockUiGame = [] {
        if (auto* w = Windows()) w->LockUiGame();
    };
    links.unlockUiGame = [] {
        if (auto* w = Windows()) w->UnlockUiGame();
    };
    links.setOfflineAfterDaily = [] {
        if (auto* w = Windows()) w->setOfflineAfterDaily = true;
    };
    links.openMembershipWindow = [] {
        if (auto* w = Windows()) w->OpenMemberWindow();
    };
    links.membershipWindowShown = [] {
        auto* w = Windows();
        // A window that is itself active but sits under an inactive parent counts as not shown.
        return w != nullptr && w->MemberWindow != nullptr && w->MemberWindow->activeInHierarchy();
    };
    links.inactiveMouse = [] {
        if (EventHandleManager::ins != nullptr) EventHandleManager::ins->InactiveMouse();
    };
    // The result may be null, so the caller has to test it.
    links.offlineEarningManager = []() -> OfflineEarningManager* {
        return GameHudManager::ins != nullptr ? GameHudManager::ins->offlineEarningManager
                                              : nullptr;
    };
}

}  // namespace

void WindowLinks::Link(engine::World& world) {
    // A manager that is not in the scene yet is skipped and keeps its links as they were, so both
    // must exist before this runs.
    if (auto* diamonds = engine::FindInScene<DiamondManager>(world))
        diamonds->links.openDiamondShop = [](bool byOtherPage) {
            if (auto* w = Windows()) w->OpenDiamondShop(byOtherPage);
        };
    if (auto* time = engine::FindInScene<TimeManager>(world)) LinkTimeManager(*time);
}
