/*
 * Keeps the widget over its board anchor and writes the values it is given to images, slider and
 * texts. Progress arrives as a fraction: the slider takes it as it is, the text goes through
 * CalculateProgressPercent first. Both routines wait before they look anything up, so they show
 * the state at the end of their delay.
 */
#include "hud/car_progress_gui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/car_repository.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/car_progress_manager.h"
#include "hud/car_view_sprite.h"

namespace {

// Each call makes CarViewSprite::Of build and destroy a copy of the car's template, so this
// belongs to level changes, not to per-frame code.
void ShowCar(engine::World& world, engine::Image* image, int carIndex) {
    if (image == nullptr) return;
    CarViewSprite::Of(world, CarRepository::GetCarByIndex(carIndex).isometricView).applyTo(*image);
}

}  // namespace

void CarProgressGuiController::Update() {
    if (PositionInParking == nullptr) return;
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // The anchor stands in the world and the widget on the canvas, so its place has to be
    // converted again each frame; the depth is dropped.
    const engine::Vec3 screen =
        engine::Camera::mainView(world()).worldToScreen(PositionInParking->worldPosition());
    rect->setScreenPosition({screen.x, screen.y});
}

void CarProgressGuiController::SetLastCarImage(int carIndex) {
    ShowCar(world(), lastCar, carIndex);
}

void CarProgressGuiController::SetNextCarImageAndText(int carIndex) {
    ShowCar(world(), nextCar, carIndex);
    if (nextCarIndex != nullptr) nextCarIndex->text = "Lv." + std::to_string(carIndex);
}

void CarProgressGuiController::SetSliderBar(float progress) {
    if (carProgressBar != nullptr) carProgressBar->setValue(progress);
}

engine::Routine CarProgressGuiController::SetProgressBarText(float delay, float progress) {
    co_await engine::wait::seconds(delay);
    // Truncating keeps "100%" back until the progress is really full: 0.999 shows as "99%".
    const int percent = static_cast<int>(std::trunc(CalculateProgressPercent(progress)));
    if (progressText != nullptr) progressText->text = std::to_string(percent) + "%";
}

engine::Routine CarProgressGuiController::ParticleController() {
    co_await engine::wait::seconds(0.5);
    // Read after the wait, so a progress that completes or starts over during that half second
    // decides the shine.
    const bool complete =
        CarProgressManager::ins != nullptr && CarProgressManager::ins->isProgressComplate;
    if (shineParticle != nullptr) shineParticle->setActive(complete);
}

float CarProgressGuiController::CalculateProgressPercent(float progress) {
    // A negative value such as -1 asks for the manager's own progress, read at this moment; from
    // SetProgressBarText that is after its delay. Without a manager it counts as 0.
    if (progress < 0)
        progress =
            CarProgressManager::ins != nullptr ? CarProgressManager::ins->progressPercent : 0;
    return std::min(progress, 1.0f) * 100;
}

void CarProgressGuiController::TriggerAnimation() {
    if (progressbarAnim != nullptr) progressbarAnim->SetTrigger(kUpgradeTrigger);
}

void CarProgressGuiController::SetAnimationTrigger() {
    animationIsEnd = true;
}
