/*
 * Assembles the merge managers under one root object and, on the HUD canvas, the button that
 * starts an auto-merge. The auto-merge manager is created first because the button needs it twice:
 * a click calls it, and the bar's fill image is stored in its slider field. Everything is built
 * between holdWake and releaseWake, so that link is in place before the wake is released.
 */
#include "gameplay/drag_scene_builder.h"

#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/auto_merge_manager.h"
#include "gameplay/changing_mechanism.h"
#include "gameplay/merging_mechanism.h"
#include "hud/tutorial_manager.h"

namespace {

using engine::FindInScene;

constexpr engine::Color kButtonColor{0.36f, 0.27f, 0.72f, 1};
constexpr engine::Color kBarBack{0.10f, 0.10f, 0.16f, 1};
constexpr engine::Color kBarFill{1.00f, 0.82f, 0.25f, 1};
constexpr engine::Color kLabelColor{1, 1, 1, 1};

// Both anchors are the same point, so the element does not stretch with its parent: sizeDelta is
// its plain size and the offset counts from that point. The button, anchored at {0, 0}, stands 70
// right of and 76 above the canvas's bottom left corner.
engine::RectTransform* Element(engine::World& world, const char* name, engine::GameObject* parent,
                               engine::Vec2 size, engine::Vec2 anchor, engine::Vec2 offset) {
    engine::GameObject* object = world.createObject(name, parent);
    auto* rect = object->addComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return rect;
}

// The button at the bottom left, beside the buy button (the trash bin shows at the bottom right),
// with the run's time bar along its foot.
engine::GameObject* BuildButton(engine::World& world, engine::GameObject* canvas,
                                AutoMergeManager& manager) {
    auto* rect =
        Element(world, DragSceneBuilder::kAutoMergeButton, canvas, {104, 104}, {0, 0}, {70, 76});
    engine::GameObject* button = &rect->gameObject();
    button->addComponent<engine::Image>()->color = kButtonColor;
    auto* click = button->addComponent<engine::Button>();
    // The listener holds a handle, not the manager's address, so a click after the manager is gone
    // does nothing.
    click->onClick.addListener([target = engine::handleOf(&manager)] {
        if (AutoMergeManager* manager = target.get()) manager->ActiveAutoMerge();
    });

    auto* label = Element(world, "Label", button, {100, 40}, {0.5f, 0.5f}, {0, 10});
    auto* text = label->gameObject().addComponent<engine::Text>("AUTO");
    text->fontSize = 24;
    text->color = kLabelColor;

    auto* back =
        Element(world, DragSceneBuilder::kAutoMergeBar, button, {88, 12}, {0.5f, 0}, {0, 18});
    auto* backImage = back->gameObject().addComponent<engine::Image>();
    backImage->color = kBarBack;
    // The bar lies on top of the button; as a raycast target it would catch clicks meant for the
    // button. The fill is excluded for the same reason.
    backImage->raycastTarget = false;
    // The fill has the full size of its back and shows only the share set by its fill amount: 0 is
    // an empty bar, 0.5 half of it.
    auto* fill = Element(world, "Fill", &back->gameObject(), {88, 12}, {0.5f, 0.5f}, {0, 0});
    auto* fillImage = fill->gameObject().addComponent<engine::Image>();
    fillImage->color = kBarFill;
    fillImage->type = engine::Image::Type::Filled;
    fillImage->raycastTarget = false;
    fillImage->setFillAmount(0);
    manager.slider = fillImage;
    return button;
}

}  // namespace

DragSceneBuilder::Merge DragSceneBuilder::build(engine::World& world) {
    world.holdWake();
    Merge merge;
    merge.managers = world.createObject(kManagers);
    world.createObject("MergingMechanism", merge.managers)->addComponent<MergingMechanism>();
    world.createObject("ChangingMechanism", merge.managers)->addComponent<ChangingMechanism>();
    auto* autoMerge =
        world.createObject("AutoMergeManager", merge.managers)->addComponent<AutoMergeManager>();
    if (FindInScene<TutorialManager>(world) == nullptr)
        world.createObject("TutorialManager", merge.managers)->addComponent<TutorialManager>();
    // Without a canvas the manager still exists, but its slider is not set here and
    // autoMergeButton stays null.
    if (engine::GameObject* canvas = world.findByName(kHudCanvas, true))
        merge.autoMergeButton = BuildButton(world, canvas, *autoMerge);
    world.releaseWake();
    return merge;
}
