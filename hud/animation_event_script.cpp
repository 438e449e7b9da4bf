/*
 * Hides a list of objects and later restores one of them; the pass that records the active one
 * runs before the hiding pass, since afterwards none would be active.
 */
#include "hud/animation_event_script.h"

#include "engine/game_object.h"

void animationEventScript::CheckAtstart() {
    for (engine::GameObject* each : obj)
        if (each != nullptr && each->activeInHierarchy()) activeOne = each;
    for (engine::GameObject* each : obj)
        if (each != nullptr) each->setActive(false);
}

void animationEventScript::ActiveObject() {
    if (activeOne != nullptr) activeOne->setActive(true);
}
