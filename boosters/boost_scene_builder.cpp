/*
 * Fills the warp tab from a fixed table with one entry for each warp. The window gets its
 * BoostManager first, because every row then stores its coin label in that manager and ties its
 * button to one of the manager's buy methods. The coin labels start empty and get their text when
 * the manager refreshes its prices.
 */
#include "boosters/boost_scene_builder.h"

#include <functional>
#include <string>

#include "boosters/boost_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kRowColor{0.22f, 0.25f, 0.36f, 1};
constexpr Color kCoinColor{1.00f, 0.82f, 0.25f, 1};
constexpr Color kDiamondColor{0.20f, 0.70f, 0.32f, 1};
constexpr float kRowSpacing = 95;

// The two member pointers let one row routine serve every warp: cost picks the BoostManager label
// to set, buy the method the button calls.
struct WarpRow {
    const char* name;
    const char* title;
    const char* button;
    int price;
    engine::Text* BoostManager::*cost;
    void (BoostManager::*buy)();
};

const WarpRow kRows[] = {
    {"FourHourWarp", "4 hours", BoostSceneBuilder::kFourHourButton, BoostManager::kFourHourPrice,
     &BoostManager::FourDayCostTxt, &BoostManager::FourDayWrap},
    {"OneDayWarp", "1 day", BoostSceneBuilder::kOneDayButton, BoostManager::kOneDayPrice,
     &BoostManager::OneDayCostTxt, &BoostManager::OneDayWrap},
    {"TwoDayWarp", "2 days", BoostSceneBuilder::kTwoDayButton, BoostManager::kTwoDayPrice,
     &BoostManager::TwoDayCostTxt, &BoostManager::TwoDayWrap},
};

void Row(UiBuilder& ui, GameObject* card, BoostManager* boosts, const WarpRow& row, float y) {
    GameObject* object = ui.centred(row.name, card, {380, 80}, {0, y});
    UiBuilder::image(object, kRowColor);
    UiBuilder::text(ui.element("Title", object, {120, 36}, {0, 0.5f}, {70, 16}), row.title, 22,
                    UiBuilder::kWhite);
    boosts->*row.cost = UiBuilder::text(ui.element("Coins", object, {140, 36}, {0, 0.5f}, {70, -18}),
                                        "", 24, kCoinColor);
    GameObject* button = ui.element(row.button, object, {150, 56}, {1, 0.5f}, {-85, 0});
    UiBuilder::image(button, kDiamondColor);
    const std::string label = std::to_string(row.price) + " diamonds";
    UiBuilder::text(ui.cover("Label", button), label, 20, UiBuilder::kWhite);
    // The handler holds the manager by raw pointer, so the manager must live as long as the button
    // can be clicked.
    button->addComponent<engine::Button>()->onClick.addListener(
        [boosts, buy = row.buy] { (boosts->*buy)(); });
}

}  // namespace

void BoostSceneBuilder::BuildWindow(UiBuilder& ui, GameObject* window, GameObject* card) {
    auto* boosts = window->addComponent<BoostManager>();
    // The rows land at y 95, 0 and -95; being 80 high, they leave 15 between them.
    float y = kRowSpacing;
    for (const WarpRow& row : kRows) {
        Row(ui, card, boosts, row, y);
        y -= kRowSpacing;
    }
}
