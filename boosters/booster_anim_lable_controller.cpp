/*
 * Makes the chosen icon from its template and destroys it when the label is disabled. The copy is
 * held by handle, so an icon that is already gone reads as null and is skipped.
 */
#include "boosters/booster_anim_lable_controller.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/world.h"

void BoosterAnimLableController::SetIcon(int iconIndex) {
    if (iconIndex < 0 || iconIndex >= static_cast<int>(iconTemplates.size()))
        throw std::out_of_range("booster label icon " + std::to_string(iconIndex));
    icon_ = world()
                .instantiate(iconTemplates[static_cast<std::size_t>(iconIndex)],
                             iconParent != nullptr ? iconParent : &gameObject())
                ->handle();
}

void BoosterAnimLableController::OnDisable() {
    if (auto* icon = icon_.get()) world().destroy(icon);
    icon_ = nullptr;
}
