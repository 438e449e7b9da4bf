/*
 * Converts a HUD anchor's screen position into a world point and moves the trash can there. This
 * happens only when OptimaizeButton is called, so a later change of screen or camera needs another
 * call.
 */
#include "hud/buttons_relocator.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"

void ButtonsRelocator::Awake() {
    engine::claimSingleton(ins, this);
}

void ButtonsRelocator::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ButtonsRelocator::OptimaizeButton() {
    if (trashPosition == nullptr || trash == nullptr) return;
    const auto* anchor = trashPosition->getComponent<engine::RectTransform>();
    if (anchor == nullptr) return;
    const engine::Vec2 screen = anchor->screenPosition();
    engine::Vec3 point = engine::Camera::mainView(world()).screenToWorld({screen.x, screen.y, 0});
    point.z = 0;
    trash->setWorldPosition(point);
}
