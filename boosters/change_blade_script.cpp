/*
 * Plays the children of its game object as animation frames, one active at a time: Start collects
 * them and picks the first, then Update gathers time and steps curIndex on, wrapping at the end.
 */
#include "boosters/change_blade_script.h"

#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

float Interval() {
    return GameManager::ins != nullptr ? GameManager::ins->quadCoopterBladeSpeed
                                       : ChangeBladeScript::kDefaultInterval;
}

}  // namespace

void ChangeBladeScript::Start() {
    blades.clear();
    for (const auto& child : gameObject().children()) blades.push_back(child.get());
    for (engine::GameObject* blade : blades) blade->setActive(false);
    if (blades.empty()) return;
    curIndex = world().random().range(0, static_cast<int>(blades.size()));
    blades[static_cast<std::size_t>(curIndex)]->setActive(true);
}

void ChangeBladeScript::OnEnable() {
    startTime = static_cast<float>(time().time);
}

void ChangeBladeScript::Update() {
    startTime += static_cast<float>(time().deltaTime);
    if (startTime <= Interval() || blades.empty()) return;
    // The excess is dropped, not carried over, so one Update changes one frame at most: with 0.016
    // s updates and the 0.01 s default, the blade changes every update.
    startTime = 0;
    blades[static_cast<std::size_t>(curIndex)]->setActive(false);
    curIndex = (curIndex + 1) % static_cast<int>(blades.size());
    blades[static_cast<std::size_t>(curIndex)]->setActive(true);
}
