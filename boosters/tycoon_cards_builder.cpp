/*
 * Builds the three upgrade cards in a tab and connects each card's widgets to its controller. One
 * template lays out all of them; only the controller class, the CardLook and the row differ. Each
 * helper fills one region of the card and stores the pointers the controller writes through later,
 * so the texts that depend on the level start empty and get their content when the controller
 * refreshes.
 */
#include "boosters/tycoon_cards_builder.h"

#include "boosters/all_planes_speed_controller.h"
#include "boosters/exchange_rate_controller.h"
#include "boosters/offline_earning_gui_controller.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "hud/ui_builder.h"

namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kCardSize{940, 360};
constexpr float kCardSpacing = 20;
constexpr Vec2 kSidePartSize{300, 210};
// Measured to the part's centre: 170 less half of the 300 width leaves a margin of 20 at the
// right, and 125 less half of the 210 height leaves 20 at the top.
constexpr Vec2 kSidePartOffset{-170, -125};  // from the card's top right corner
constexpr engine::Color kSidePartColor{1, 1, 1, 0.07f};
constexpr engine::Color kNextColor{0.45f, 0.90f, 0.45f, 1};
constexpr engine::Color kBuyColor{65 / 255.f, 201 / 255.f, 77 / 255.f, 1};
constexpr engine::Color kTopColor{0.95f, 0.72f, 0.15f, 1};

// What tells the cards apart on screen. A description reads its car level into the first "?"
// and the upgrade after the purchase into the second; nothing may follow the second.
struct CardLook {
    const char* name;
    const char* title;
    const char* description;
};

constexpr CardLook kSpeed{TycoonCardsBuilder::kSpeedCard, "All Cars Speed",
                          "Three level ? cars make every car faster by ?"};
constexpr CardLook kExchange{TycoonCardsBuilder::kExchangeCard, "Gold Exchange",
                             "Three level ? cars make gold cheaper by ?"};
constexpr CardLook kOffline{TycoonCardsBuilder::kOfflineCard, "Offline Earnings",
                            "Three level ? cars raise the offline earnings by ?"};

// Creates an element and puts a text on it in one step. Callers keep the returned text only where
// the controller has to change or hide it later.
engine::Text* Label(UiBuilder& ui, const char* name, GameObject* parent, Vec2 size, Vec2 anchor,
                    Vec2 offset, const char* content, float fontSize,
                    engine::Color color = UiBuilder::kWhite,
                    TextAlignment alignment = TextAlignment::MiddleCenter) {
    return UiBuilder::text(ui.element(name, parent, size, anchor, offset), content, fontSize, color,
                           alignment);
}

// The level on offer in a badge at the top left.
void LevelBadge(UiBuilder& ui, GameObject* card, TycoonCardController& controller) {
    GameObject* badge = ui.element("LevelBadge", card, {110, 110}, {0, 1}, {85, -85});
    UiBuilder::image(badge, UiBuilder::kBadgeColor);
    Label(ui, "LevelCaption", badge, {110, 30}, {0.5f, 1}, {0, -20}, "LEVEL", 22);
    controller.level = Label(ui, "level", badge, {110, 64}, {0.5f, 0}, {0, 38}, "", 52);
}

// The percentage now, the arrow and the percentage after the purchase, under the title.
void Percentages(UiBuilder& ui, GameObject* card, TycoonCardController& controller) {
    // The three boxes touch without overlapping: the first ends at 255 + 85 = 340, the arrow spans
    // 340 to 400 and the last begins at 485 - 85 = 400. Widening one means moving its neighbours.
    controller.previousPercentage =
        Label(ui, "previousPercentage", card, {170, 70}, {0, 1}, {255, -140}, "", 50);
    // The controller hides the arrow as an object and never changes its text, so the address of
    // the label's GameObject is kept instead of the label.
    controller.Arrow = &Label(ui, "Arrow", card, {60, 70}, {0, 1}, {370, -140}, "\u2192", 50,
                              UiBuilder::kMutedText)
                            ->gameObject();
    controller.nextPercentage =
        Label(ui, "nextPercentage", card, {170, 70}, {0, 1}, {485, -140}, "", 50, kNextColor);
}

// The car the next level takes, its level and how many of it the lot holds; at the last level
// the top image stands in its place.
void NeededCar(UiBuilder& ui, GameObject* card, TycoonCardController& controller) {
    // The picture, car level and quantity are children of this part, so hiding rightPart at the
    // last level hides all three with it.
    GameObject* side = ui.element("rightPart", card, kSidePartSize, {1, 1}, kSidePartOffset);
    UiBuilder::image(side, kSidePartColor);
    controller.rightPart = side;
    controller.carImage = UiBuilder::image(
        ui.element("carImage", side, {200, 120}, {0.5f, 1}, {0, -75}), UiBuilder::kWhite);
    controller.carLevel = Label(ui, "carLevel", side, {150, 44}, {0, 0}, {78, 30}, "", 32);
    controller.QuantityNeeded =
        Label(ui, "QuantityNeeded", side, {150, 44}, {1, 0}, {-78, 30}, "", 32);

    // Shares the size and offset of rightPart so that it covers the same spot. It has to start
    // hidden, because UpdateStats does not hide it; SetInfoForLastLevel is what shows it.
    GameObject* top = ui.element("TopLevelImage", card, kSidePartSize, {1, 1}, kSidePartOffset,
                                 {0.5f, 0.5f}, false);
    UiBuilder::image(top, kTopColor);
    Label(ui, "TopLevelText", top, kSidePartSize, {0.5f, 0.5f}, {0, 0}, "MAX", 80);
    controller.TopLevelImage = top;
}

void BuyButton(UiBuilder& ui, GameObject* card, TycoonCardController& controller) {
    // Centred at -170 with a width of 300, the button lines up with the side part above it. Its
    // top edge is 65 + 45 = 110 above the card's bottom and the side part ends at 360 - 230 = 130,
    // which leaves a gap of 20.
    GameObject* button = ui.element("BuyButton", card, {300, 90}, {1, 0}, {-170, 65});
    UiBuilder::image(button, kBuyColor);
    Label(ui, "BuyLabel", button, {300, 90}, {0.5f, 0.5f}, {0, 0}, "Upgrade", 38);
    // No listener is added here; the controller binds its own in OnEnable once this pointer is
    // set.
    controller.BuyButton = button->addComponent<engine::Button>();
}

// Card must derive from TycoonCardController, since the helpers take that base and fill its
// fields.
template <typename Card>
void BuildCard(UiBuilder& ui, GameObject* tab, const CardLook& look, int row) {
    // Row 0 starts at -20, row 1 at -400 and row 2 at -780, each step being 360 + 20. The last
    // card ends 1140 below the tab's top edge.
    const float top = -kCardSpacing - static_cast<float>(row) * (kCardSize.y + kCardSpacing);
    GameObject* card = ui.element(look.name, tab, kCardSize, {0.5f, 1}, {0, top}, {0.5f, 1});
    UiBuilder::image(card, UiBuilder::kPanelColor);
    // The controller exists before its widgets do. Its methods skip null pointers and OnEnable
    // leaves buyBound_ false while BuyButton is null, so a later showing can still bind it.
    auto* controller = card->addComponent<Card>();
    LevelBadge(ui, card, *controller);
    Label(ui, "Title", card, {440, 60}, {0, 1}, {390, -55}, look.title, 42, UiBuilder::kWhite,
          TextAlignment::MiddleLeft);
    Percentages(ui, card, *controller);
    // The label already holds the pattern when the controller gets it; the first UpdateStats with
    // a description keeps that text as its template, so it must not be empty or filled in here.
    controller->description =
        Label(ui, "description", card, {560, 110}, {0, 0}, {320, 85}, look.description, 30,
              UiBuilder::kMutedText, TextAlignment::MiddleLeft);
    NeededCar(ui, card, *controller);
    BuyButton(ui, card, *controller);
}

}  // namespace

void TycoonCardsBuilder::Build(engine::World& world, GameObject* tab) {
    if (tab == nullptr) return;
    UiBuilder ui(world);
    // Rows must differ or cards would cover each other; a fourth card would take row 3 and start
    // at -1160.
    BuildCard<AllPlanesSpeedController>(ui, tab, kSpeed, 0);
    BuildCard<ExchangeRateController>(ui, tab, kExchange, 1);
    BuildCard<OfflineEarningGuiController>(ui, tab, kOffline, 2);
}
