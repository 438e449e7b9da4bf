#include "boosters/ufo_animation_resizer.h"

#include "boosters/helicopter_flight.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"

bool UfoAnimationResizer::TabletLike(engine::World& world) {
    // The splash's screen table will hold this once it exists; the helicopter reads the screen
    // itself meanwhile, by the same rule.
    const engine::Screen& screen = engine::Screen::of(world);
    return screen.width > 0 &&
           static_cast<float>(screen.height) / static_cast<float>(screen.width) <= kTabletAspect;
}

void UfoAnimationResizer::Awake() {
    heliPosSet = false;
    auto* animator = gameObject().getComponent<engine::Animator>();
    if (animator == nullptr) return;
    if (TabletLike(world()))
        for (const engine::AnimatorState& state : ipadUfo) animator->addState(state);
    animator->onEvent(HelicopterFlight::kPosition, [this] { GetHeliPosition(); });
}

void UfoAnimationResizer::GetHeliPosition() {
    heliPosition = gameObject().worldPosition();
    heliPosSet = true;
}
