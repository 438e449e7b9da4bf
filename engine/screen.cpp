/*
 * Keeps one Screen for each world among that world's services, made on first request, and treats
 * the full size as safe area until one is set.
 */
#include "engine/screen.h"

#include <memory>

#include "engine/world.h"

namespace engine {

Screen& Screen::of(World& world) {
    if (auto* screen = world.services().find<Screen>()) return *screen;
    auto screen = std::make_shared<Screen>();
    world.services().provide<Screen>(screen);
    return *screen;
}

Rect Screen::safeArea() const {
    if (safeArea_) return *safeArea_;
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
