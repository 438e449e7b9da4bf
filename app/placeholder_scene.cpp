/*
 * Fills a world with a small test picture: a camera, four labelled shapes, a looping particle
 * emitter, and a canvas with a title and a button. One call to build creates it all. After that,
 * the button's listener rewrites the title, using a handle to the text and a counter that outlives
 * the call.
 */
#include "app/placeholder_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/world.h"

namespace {

void addShape(engine::World& world, const char* name, engine::Vec3 position,
              engine::SpriteRenderer::Shape shape, engine::Vec2 size, engine::Color color,
              const char* label) {
    auto* object = world.createObject(name);
    object->transform.localPosition = position;
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->label = label;
}

}  // namespace

void PlaceholderScene::build(engine::World& world) {
    auto* cameraObject = world.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.localPosition = {0, 0, -10};
    // Half the visible height: the renderer fits 10 units into the screen's height, so on 1000
    // pixels a unit is 100 and the 2 by 1.4 box covers 200 by 140.
    cameraObject->addComponent<engine::Camera>()->orthographicSize = 5;

    using Shape = engine::SpriteRenderer::Shape;
    addShape(world, "Box", kBoxPosition, Shape::Rectangle, {2, 1.4f}, kBoxColor, "Box");
    addShape(world, "Ball", {1.5f, 2, 0}, Shape::Circle, {1.4f, 1.4f}, {0.25f, 0.75f, 0.35f, 1},
             "Ball");
    addShape(world, "Tile", {-1.5f, -0.3f, 0}, Shape::RoundedRectangle, {2, 1.4f},
             {0.95f, 0.95f, 0.98f, 1}, "Tile");
    addShape(world, "Car", {1.5f, -0.3f, 0}, Shape::Car, {2.2f, 1.2f}, {0.98f, 0.80f, 0.15f, 1},
             "Lv 1");

    auto* sparks = world.createObject("Sparks");
    sparks->transform.localPosition = {0, -2.6f, 0};
    auto* emitter = sparks->addComponent<engine::ParticleEmitter>();
    emitter->looping = true;
    // With a lifetime of 1.2 seconds, about 30 sparks are alive at once.
    emitter->rateOverTime = 25;
    emitter->startLifetime = 1.2f;
    emitter->startSpeed = 1.2f;
    emitter->startSize = 0.12f;
    emitter->startColor = {1, 0.85f, 0.3f, 1};

    auto* canvasObject = world.createObject("Canvas");
    canvasObject->addComponent<engine::Canvas>();
    canvasObject->addComponent<engine::RectTransform>()->stretchToParent();

    auto* title = world.createObject("Title", canvasObject);
    auto* titleRect = title->addComponent<engine::RectTransform>();
    // Anchored along the whole top edge, so a width delta of 0 means the canvas width. The title's
    // top lies 30 units below the edge and its bottom 120.
    titleRect->anchorMin = {0, 1};
    titleRect->anchorMax = {1, 1};
    titleRect->pivot = {0.5f, 1};
    titleRect->sizeDelta = {0, 90};
    titleRect->anchoredPosition = {0, -30};
    auto* titleText = title->addComponent<engine::Text>(kTitle);
    titleText->fontSize = 48;

    auto* buttonObject = world.createObject("Button", canvasObject);
    auto* buttonRect = buttonObject->addComponent<engine::RectTransform>();
    // Both anchors share the bottom centre point, which makes sizeDelta the full size; the button
    // spans 70 to 150 units above the bottom edge.
    buttonRect->anchorMin = buttonRect->anchorMax = {0.5f, 0};
    buttonRect->pivot = {0.5f, 0};
    buttonRect->sizeDelta = {260, 80};
    buttonRect->anchoredPosition = {0, 70};
    buttonObject->addComponent<engine::Image>()->color = kButtonColor;
    auto* button = buttonObject->addComponent<engine::Button>();

    auto* label = world.createObject("Label", buttonObject);
    label->addComponent<engine::RectTransform>()->stretchToParent();
    label->addComponent<engine::Text>("Press me")->fontSize = 30;

    // A handle instead of the raw pointer: once the title is destroyed, get returns null and a
    // click neither writes nor counts.
    auto titleHandle = engine::handleOf(titleText);
    // Shared because the listener's captures are const and the listener may be copied; the copies
    // then count together. The title is rebuilt from kTitle on each click, so the suffix does not
    // pile up.
    auto clicks = std::make_shared<int>(0);
    button->onClick.addListener([titleHandle, clicks] {
        if (auto* text = titleHandle.get())
            text->text = std::string(kTitle) + " - clicked " + std::to_string(++*clicks);
    });
}
