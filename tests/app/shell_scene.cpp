/*
 * Builds a small canvas scene with fixed sizes, offsets and colours, so tests can work out where
 * each element is drawn. A shared helper creates each element below the canvas with its rectangle,
 * and build then adds the visible or clickable component and keeps a pointer to it for the tests.
 */
#include "tests/app/shell_scene.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"

engine::RectTransform* ShellScene::element(engine::World& world, const char* name,
                                           engine::GameObject* parent, engine::Vec2 size,
                                           engine::Vec2 offset) {
    auto* object = world.createObject(name, parent);
    auto* rect = object->addComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return rect;
}

void ShellScene::build(engine::World& world) {
    canvas = world.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretchToParent();

    // On a canvas of 540 by 960 units the title fits: it reaches 250 of 270 units sideways and 430
    // of 480 from the centre.
    auto* titleObject = &element(world, "Title", canvas, {500, 60}, {0, 400})->gameObject();
    title = titleObject->addComponent<engine::Text>("Drovalen");
    title->fontSize = 40;
    title->color = kTitleColor;

    auto* barObject = &element(world, "Bar", canvas, {400, 40}, {0, 200})->gameObject();
    bar = barObject->addComponent<engine::Image>();
    bar->color = kBarColor;
    bar->type = engine::Image::Type::Filled;
    bar->setFillAmount(0.5f);

    auto* buttonObject = &element(world, "Button", canvas, {200, 80}, {0, -50})->gameObject();
    // The image gives the button a face in a known colour that a test can look for.
    buttonObject->addComponent<engine::Image>()->color = kButtonColor;
    button = buttonObject->addComponent<engine::Button>();
    button->onClick.addListener([this] { ++clicks; });

    auto* sliderObject = &element(world, "Slider", canvas, {400, 40}, {0, -250})->gameObject();
    slider = sliderObject->addComponent<engine::Slider>();
    slider->setValue(0.25f);
}
