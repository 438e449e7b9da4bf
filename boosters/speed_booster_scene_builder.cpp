/*
 * Creates the scene objects behind the speed booster: a holder for the managers, the contents of
 * the booster window, and the timer on the HUD button. AddManagers has to run before BuildWindow,
 * which looks up the booster to give it a handle to the window. The clicks made here go to the
 * booster or to a chest, while the displays are fields that the GUI components update later.
 */
#include "boosters/speed_booster_scene_builder.h"

#include <string>
#include <string_view>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_button_gui.h"
#include "boosters/speed_booster_gui_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_controller.h"
#include "boosters/speed_reward_manager.h"
#include "core/speed_reward_repository.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/ui_builder.h"
#include "hud/window_scene_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kTimerColor{1.00f, 0.82f, 0.25f, 1};
constexpr Color kChestColor{0.55f, 0.36f, 0.16f, 1};
constexpr Color kGlowColor{1.00f, 0.85f, 0.30f, 0.45f};
constexpr Color kAdColor{0.25f, 0.45f, 0.85f, 1};
constexpr Color kDiamondColor{0.20f, 0.70f, 0.32f, 1};
constexpr Vec2 kChestSize{100, 90};
// Three chests 100 wide land at x -130, 0 and 130, leaving gaps of 30.
constexpr float kChestSpacing = 130;
constexpr float kChestY = -5;

// The callers place the 190-wide buttons at -105 and 105, which leaves 20 between them. The click
// listener is left to the caller.
engine::Button* BoostButton(UiBuilder& ui, GameObject* card, const char* name, const char* label,
                            float x, Color color) {
    GameObject* object = ui.centred(name, card, {190, 60}, {x, -150});
    UiBuilder::image(object, color);
    UiBuilder::text(ui.cover("Label", object), label, 22, UiBuilder::kWhite);
    return object->addComponent<engine::Button>();
}

// The index serves three purposes: it picks the object's name, the position and the chest's own
// number, so it must stay within 0 to 2.
SpeedRewardController* Chest(UiBuilder& ui, GameObject* card, int index) {
    const float x = (static_cast<float>(index) - 1) * kChestSpacing;
    GameObject* object =
        ui.centred(SpeedBoosterSceneBuilder::kChestNames[index], card, kChestSize, {x, kChestY});
    UiBuilder::image(object, kChestColor);
    auto* chest = object->addComponent<SpeedRewardController>();
    chest->index = index;
    // The glow holder starts inactive and covers the whole chest.
    chest->particleParent = ui.cover(SpeedBoosterSceneBuilder::kGlowHolder, object, false);
    // The glow lies over the button's face; as a raycast target it would catch the clicks meant
    // for the chest.
    UiBuilder::image(chest->particleParent, kGlowColor)->raycastTarget = false;
    GameObject* prize = ui.element("Prize", object, {kChestSize.x, 28}, {0.5f, 0}, {0, 16});
    // Empty until SpeedBoosterGuiManager::SetRewardGiftCoin fills in the prize.
    chest->coinReward = UiBuilder::text(prize, "", 20, UiBuilder::kWhite);
    // The raw pointer is to a component on the button's own object, so the two share one lifetime.
    object->addComponent<engine::Button>()->onClick.addListener(
        [chest] { chest->GetRewardButton(); });
    return chest;
}

// Tests the node itself before its branches, so a scene root can match as well; the first match in
// depth-first order wins.
GameObject* FindByName(GameObject& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SpeedBoosterSceneBuilder::AddManagers(engine::World& world) {
    GameObject* boosters = world.createObject("Boosters");
    boosters->addComponent<SpeedRewardRepository>();
    boosters->addComponent<SpeedBoosterManager>();
    boosters->addComponent<EarningBoosterManager>();
    boosters->addComponent<SpeedRewardManager>();
}

void SpeedBoosterSceneBuilder::BuildWindow(UiBuilder& ui, GameObject* window, GameObject* card) {
    auto* gui = window->addComponent<SpeedBoosterGuiManager>();
    gui->timerText =
        UiBuilder::text(ui.centred(kTimerText, card, {200, 50}, {0, 115}), "00:00", 36, kTimerColor);
    // The bar only shows the countdown: a drag must not move it past a chest's margin.
    gui->slider = ui.centred(kBar, card, {360, 24}, {0, 75})->addComponent<engine::Slider>();
    // The range 0 to 1 matches the share of 1800 s that the chest margins are compared with.
    gui->slider->setRange(0, 1);
    gui->slider->interactable = false;
    for (int i = 0; i < SpeedRewardManager::kChests; ++i)
        gui->rewardItem[static_cast<std::size_t>(i)] = Chest(ui, card, i);

    // The listener looks up the instance at click time, so the window can be built before the
    // booster wakes, and a click without a booster does nothing.
    BoostButton(ui, card, kBoostByAdButton, "Watch ad: +150s", -105, kAdColor)
        ->onClick.addListener([] {
            if (SpeedBoosterManager::ins != nullptr) SpeedBoosterManager::ins->BoostByWatchingAd();
        });
    gui->buyingWithDiamondButton =
        BoostButton(ui, card, WindowSceneBuilder::kBoostButton, "3 diamonds: +150s", 105,
                    kDiamondColor);
    gui->buyingWithDiamondButton->onClick.addListener([] {
        if (SpeedBoosterManager::ins != nullptr) SpeedBoosterManager::ins->BoostByUsingDiamond();
    });
    // The scene may still hold its wakes: the booster is found, not taken from its instance.
    if (auto* booster = engine::FindInScene<SpeedBoosterManager>(window->world()))
        booster->speedBoosterGuiManager = engine::handleOf(gui);
}

// Does nothing in a scene without the button. Otherwise it takes over the button's text and size
// for the icon, falling back to "2X" at size 13 when there is no label.
void SpeedBoosterSceneBuilder::LinkHudButton(engine::World& world) {
    GameObject* button = nullptr;
    // The assignment inside the condition keeps the match after the break; when no root contains
    // the button it ends as null.
    for (const auto& root : world.roots())
        if ((button = FindByName(*root, kHudButton)) != nullptr) break;
    if (button == nullptr) return;
    UiBuilder ui(world);
    auto* gui = button->addComponent<SpeedBoosterButtonGui>();
    // The button's own label gives way to the icon and the timer that take turns.
    engine::Text* label = button->getComponent<engine::Text>();
    const float size = label != nullptr ? label->fontSize : 13;
    // Copied as a string, because the label's own text is cleared on the next line.
    const std::string icon = label != nullptr ? label->text : "2X";
    if (label != nullptr) label->text.clear();
    gui->nitroImage = ui.cover(kNitroIcon, button);
    UiBuilder::text(gui->nitroImage, icon, size, UiBuilder::kWhite);
    // The timer starts hidden and the icon shown, which is the look of an idle booster.
    gui->timer = UiBuilder::text(ui.cover(kHudTimer, button, false), "00:00", size, kTimerColor);
}
