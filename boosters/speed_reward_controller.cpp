/*
 * Drives one chest of the speed window by its state and passes a tap on to the chest manager.
 * SetComplateItem moves the state to complate and lights the glow, AvailableItem moves it back and
 * only switches the glow holder off, and Show(false) destroys the glow before hiding the chest. A
 * tap is accepted in complate alone, so SetComplateItem has to run before a claim can succeed.
 */
#include "boosters/speed_reward_controller.h"

#include "boosters/speed_reward_manager.h"
#include "core/common_functions.h"
#include "core/h_debug.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/particle_manager.h"

void SpeedRewardController::GetRewardButton() {
    if (state != ENUM_boosterRewardState::complate) return;
    if (SpeedRewardManager::ins == nullptr) {
        HDebug::Log(className(), "no SpeedRewardManager in the scene");
        return;
    }
    // On false the chest stays visible and keeps its complate state, so it can be tapped again.
    if (SpeedRewardManager::ins->RewardButton(index)) Show(false);
}

namespace {

// A glow being destroyed (the chest was hidden earlier in this frame) no longer counts.
bool HasGlow(const engine::GameObject& holder) {
    for (const auto& child : holder.children())
        if (!child->isDestroyed()) return true;
    return false;
}

}  // namespace

void SpeedRewardController::SetComplateItem() {
    state = ENUM_boosterRewardState::complate;
    if (particleParent == nullptr) return;
    particleParent->setActive(true);
    if (HasGlow(*particleParent)) return;
    // Without a ParticleManager the name stays empty and takes the same logged exit as an unknown
    // template; the chest is still full and claimable, just without a glow.
    const std::string fx =
        ParticleManager::ins != nullptr ? ParticleManager::ins->speedBoosterRewardFx : "";
    if (fx.empty() || !world().hasTemplate(fx)) {
        HDebug::Log(className(), "no glow effect for a full chest");
        return;
    }
    engine::GameObject* glow = world().instantiate(fx, particleParent);
    // The effect is made for the board; in the window it sits on the chest.
    if (glow != nullptr && glow->getComponent<engine::RectTransform>() == nullptr)
        glow->addComponent<engine::RectTransform>()->stretchToParent();
}

void SpeedRewardController::AvailableItem() {
    state = ENUM_boosterRewardState::available;
    // The glow object stays under the holder, so the next SetComplateItem finds it and shows it
    // again.
    if (particleParent != nullptr) particleParent->setActive(false);
}

void SpeedRewardController::SetRewardText(double value) {
    if (coinReward != nullptr) coinReward->text = CommonFunctions::GetShowableCoinWithUnit(value);
}

void SpeedRewardController::DeactiveItem() {
    if (particleParent == nullptr) return;
    for (const auto& child : particleParent->children()) world().destroy(child.get());
    particleParent->setActive(false);
}

void SpeedRewardController::Show(bool shown) {
    if (!shown) DeactiveItem();
    gameObject().setActive(shown);
}
