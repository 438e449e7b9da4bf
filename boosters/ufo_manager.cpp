#include "boosters/ufo_manager.h"

#include "boosters/enum_lucky_bonus.h"
#include "boosters/ufo_animation_resizer.h"
#include "boosters/ufo_controller.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"

void UfoManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UfoManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UfoManager::RandomBonus() {
    bonus = world().random().range(1, 10);
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenUfoWindow();
    else
        HDebug::Log("UfoManager", "no HudEvenetHandler in the scene: no helicopter window");
}

void UfoManager::FreeButton() {
    if (bonus == 0) return;
    const ENUM_luckyBonus prize =
        bonus <= 5 ? ENUM_luckyBonus::_earning5x : ENUM_luckyBonus::_x4Cars;
    LogNotBuiltYet("UfoManager", prize == ENUM_luckyBonus::_earning5x
                                     ? "EarningBoosterManager helicopter grant"
                                     : "BoxManager four-car grant");
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseUfoWindow();
}

void UfoManager::StartGenerateHelicopter() {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    if (helicopterTemplate.empty() || !world().hasTemplate(helicopterTemplate)) {
        LogNotBuiltYet("UfoManager", "helicopter template");
        return;
    }
    UfoAnimationResizer::heliPosSet = false;
    engine::GameObject* heli = world().instantiate(helicopterTemplate, helicopterParent);
    heli->transform.localPosition = gameObject().transform.localPosition;
    if (auto* controller = heli->getComponent<UfoController>()) controller->Play("FirstTime");
}
