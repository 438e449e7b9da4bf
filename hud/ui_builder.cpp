/*
 * Creates HUD objects and gives them their rectangle, picture or text. element and cover make an
 * object with its RectTransform, and image and text then add a component to it, so a visible panel
 * takes two calls. Each call returns what it made, so the caller can adjust it further.
 */
#include "hud/ui_builder.h"

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

using engine::GameObject;
using engine::Vec2;

GameObject* UiBuilder::element(const char* name, GameObject* parent, Vec2 size, Vec2 anchor,
                               Vec2 offset, Vec2 pivot, bool active) {
    GameObject* object = world_.createObject(name, parent, active);
    auto* rect = object->addComponent<engine::RectTransform>();
    // Both anchors get the same point, so sizeDelta is the element's full size and does not depend
    // on the parent's.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return object;
}

GameObject* UiBuilder::centred(const char* name, GameObject* parent, Vec2 size, Vec2 offset) {
    // Pivot and active state keep their defaults: centre and switched on.
    return element(name, parent, size, {0.5f, 0.5f}, offset);
}

GameObject* UiBuilder::cover(const char* name, GameObject* parent, bool active) {
    GameObject* object = world_.createObject(name, parent, active);
    object->addComponent<engine::RectTransform>()->stretchToParent();
    return object;
}

engine::Image* UiBuilder::image(GameObject* object, engine::Color color) {
    auto* image = object->addComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* UiBuilder::text(GameObject* object, const std::string& content, float size,
                              engine::Color color, engine::TextAlignment alignment) {
    auto* text = object->addComponent<engine::Text>(content);
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    return text;
}
