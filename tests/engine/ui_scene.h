#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/world.h"

// Builders for the small scenes of the engine tests: a 1080 x 1920 screen, a main camera of
// size 5 at (0, 0, -10) and canvases whose scale factor is 1 unless a test sets the scaler.
namespace ui_scene {

inline engine::Camera* addMainCamera(engine::World& world, float size = 5) {
    engine::GameObject* object = world.createObject("Main Camera");
    object->tag = "MainCamera";
    object->transform.localPosition = {0, 0, -10};
    auto* camera = object->addComponent<engine::Camera>();
    camera->orthographicSize = size;
    return camera;
}

inline engine::Canvas* addCanvas(engine::World& world, int sortingOrder = 0,
                                 const std::string& name = "Canvas") {
    engine::GameObject* object = world.createObject(name);
    object->addComponent<engine::RectTransform>();
    auto* canvas = object->addComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->scaler.mode = engine::CanvasScaler::Mode::ConstantPixelSize;
    return canvas;
}

// An element anchored at its parent's centre unless the anchors are given.
inline engine::RectTransform* addRect(engine::GameObject& parent, const std::string& name,
                                      engine::Vec2 size, engine::Vec2 position = {},
                                      engine::Vec2 anchorMin = {0.5f, 0.5f},
                                      engine::Vec2 anchorMax = {0.5f, 0.5f}) {
    engine::GameObject* object = parent.world().createObject(name, &parent);
    auto* rect = object->addComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    return rect;
}

inline engine::Image* addImage(engine::GameObject& parent, const std::string& name,
                               engine::Vec2 size, engine::Vec2 position = {}) {
    auto* rect = addRect(parent, name, size, position);
    return rect->gameObject().addComponent<engine::Image>();
}

inline engine::Vec2 centerOf(const engine::RectTransform& rect) {
    const engine::Rect r = rect.screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace ui_scene
