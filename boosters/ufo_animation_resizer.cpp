/*
 * Swaps in the flight states for tablet-like screens when the object wakes, then records the
 * object's world position when the flight's position event fires.
 */
#include "boosters/ufo_animation_resizer.h"

#include "boosters/helicopter_flight.h"
#include "core/optimization_resolution.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"

void UfoAnimationResizer::Awake() {
    // Shared by all instances, so each new helicopter clears what the last one left.
    heliPosSet = false;
    auto* animator = gameObject().getComponent<engine::Animator>();
    if (animator == nullptr) return;
    if (OptimizationResolution::IpadResolution(engine::Screen::of(world())))
        for (const engine::AnimatorState& state : ipadUfo) animator->addState(state);
    animator->onEvent(HelicopterFlight::kPosition, [this] { GetHeliPosition(); });
}

void UfoAnimationResizer::GetHeliPosition() {
    heliPosition = gameObject().worldPosition();
    heliPosSet = true;
}
