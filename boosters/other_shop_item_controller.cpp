/*
 * Runs one row of an upgrade ladder: it shows a step, decides whether the step can be bought and
 * carries out the purchase. Init copies the step from the ladder into the row and fills the
 * controls, then SetButtonStatus picks the owned, buyable, too dear or locked look. A press leads
 * to BuyThisItem, which reads the ladder again, takes the gold, marks the step as owned and has
 * the next row and the whole shop refreshed. The ladder itself comes from the subclass through the
 * virtual methods, and the balance is shared through GoldManager.
 */
#include "boosters/other_shop_item_controller.h"

#include "boosters/others_shop_manager.h"
#include "core/common_functions.h"
#include "core/gold_manager.h"
#include "core/h_debug.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "hud/congratulaton_maneger.h"
#include "hud/ui_builder.h"
#include "online/firebase_analytics.h"

using engine::Vec2;

namespace {

constexpr engine::Color kOwnedTint{0, 0, 0, 1};
constexpr engine::Color kBuyTint{65 / 255.f, 201 / 255.f, 77 / 255.f, 1};
// One text shows either the price or a state word. It moves 66 to the right while the gold picture
// is visible and returns to the centre when the picture is hidden.
constexpr Vec2 kCentredPrice{0, 0};
constexpr Vec2 kPriceBesideGold{66, 0};
constexpr Vec2 kRowSize{940, 230};
constexpr Vec2 kButtonSize{300, 110};

}  // namespace

// The buy button alone decides whether the controls are built. A scene that sets it keeps its own
// controls, and the methods below skip those it left null.
void OtherShopItemController::Awake() {
    if (buyButton == nullptr) BuildControls();
    buyButton->onClick.addListener([this] { BuyThisItem(); });
}

void OtherShopItemController::BuildControls() {
    UiBuilder ui(world());
    engine::GameObject& row = gameObject();
    // A row that already has a RectTransform keeps its size; kRowSize applies only to one created
    // here.
    if (row.getComponent<engine::RectTransform>() == nullptr)
        row.addComponent<engine::RectTransform>()->sizeDelta = kRowSize;
    UiBuilder::image(&row, UiBuilder::kPanelColor);
    buyItem = row.addComponent<engine::CanvasGroup>();
    img = UiBuilder::image(ui.element("Picture", &row, {180, 180}, {0, 0.5f}, {110, 0}),
                           UiBuilder::kWhite);
    title = UiBuilder::text(ui.element("Title", &row, {420, 60}, {0, 1}, {430, -45}), "", 40,
                            UiBuilder::kWhite, engine::TextAlignment::MiddleLeft);
    descripiton = UiBuilder::text(ui.element("Description", &row, {420, 90}, {0, 0}, {430, 70}),
                                  "", 30, UiBuilder::kMutedText, engine::TextAlignment::MiddleLeft);
    engine::GameObject* button = ui.element("BuyButton", &row, kButtonSize, {1, 0.5f}, {-170, 0});
    buyButtonImage = UiBuilder::image(button, kBuyTint);
    buyButton = button->addComponent<engine::Button>();
    goldImageOnButton = ui.element("Gold", button, {60, 60}, {0, 0.5f}, {50, 0});
    UiBuilder::image(goldImageOnButton, UiBuilder::kWhite)->sprite = "gold";
    price = UiBuilder::text(ui.element("Price", button, {180, 80}, {0.5f, 0.5f}, kPriceBesideGold),
                            "", 36, UiBuilder::kWhite);
}

// The item type goes unused, since the subclass already fixes the ladder through Steps and Kind.
// The index and the step copy come first because the picture and the button state are worked out
// from them.
void OtherShopItemController::Init(int index, const std::string& type,
                                   ENUM_OtherShopItemType /*itemType*/) {
    itemIndex = index;
    if (!ReadStep(index, item)) HDebug::Log(className(), "no step table in the scene");
    if (title != nullptr) title->text = item.name;
    if (price != nullptr) price->text = CommonFunctions::GetShowableCoinWithUnit(item.price);
    DescribeStep(type);
    SetImage();
    SetButtonStatus();
}

// Copies the step out, and leaves the caller's value untouched when it returns false. Init thus
// keeps the row's former item after a miss.
bool OtherShopItemController::ReadStep(int index, STRUCT_shopItemProps& step) const {
    const std::vector<STRUCT_shopItemProps>* steps = Steps();
    if (steps == nullptr || index < 0 || index >= static_cast<int>(steps->size())) return false;
    step = (*steps)[index];
    return true;
}

int OtherShopItemController::StepCount() const {
    const std::vector<STRUCT_shopItemProps>* steps = Steps();
    return steps != nullptr ? static_cast<int>(steps->size()) : 0;
}

void OtherShopItemController::SetImage() {
    if (img != nullptr) img->sprite = Picture(itemIndex);
}

// A balance equal to the price is enough: 500 gold pays for a step of 500.
bool OtherShopItemController::CanBuy() const {
    return item.price <= GoldManager::quantity;
}

// Ownership is judged by the row's copy, so that copy must be current before the call. Locking
// comes last because it overrules affordability: with step 1 the last owned, step 2 follows the
// gold balance, while step 3 is locked however much gold there is. The price and gold picture of a
// locked row are brought back by SetButtonUnlocked, not here.
void OtherShopItemController::SetButtonStatus() {
    if (item.isOwned) {
        SetAsOwned();
        return;
    }
    const bool affordable = CanBuy();
    if (buyButton != nullptr) buyButton->interactable = affordable;
    if (buyItem != nullptr) buyItem->alpha = affordable ? 1.0f : kDimmedAlpha;
    if (itemIndex > LastOwnedIndex() + 1) SetAsLocked();
}

void OtherShopItemController::ShowPriceAt(const std::string& text, Vec2 position) {
    if (price == nullptr) return;
    price->text = text;
    if (auto* rect = price->gameObject().getComponent<engine::RectTransform>())
        rect->anchoredPosition = position;
}

// Reverses what SetAsLocked changed. The button still depends on the gold, so an unlocked step can
// remain unpressable.
void OtherShopItemController::SetButtonUnlocked() {
    ShowPriceAt(CommonFunctions::GetShowableCoinWithUnit(item.price), kPriceBesideGold);
    if (goldImageOnButton != nullptr) goldImageOnButton->setActive(true);
    if (buyButtonImage != nullptr) buyButtonImage->color = kBuyTint;
    if (buyButton != nullptr) buyButton->interactable = CanBuy();
}

void OtherShopItemController::SetAsLocked() {
    if (buyButton != nullptr) buyButton->interactable = false;
    if (goldImageOnButton != nullptr) goldImageOnButton->setActive(false);
    ShowPriceAt(kLockedText, kCentredPrice);
}

// Changes the looks only; item.isOwned is left for the caller to set.
void OtherShopItemController::SetAsOwned() {
    if (buyButtonImage != nullptr) buyButtonImage->color = kOwnedTint;
    if (goldImageOnButton != nullptr) goldImageOnButton->setActive(false);
    ShowPriceAt(kOwnedText, kCentredPrice);
    if (buyButton != nullptr) buyButton->interactable = false;
}

void OtherShopItemController::BuyThisItem() {
    // The ladder's own state decides, not the row's copy: a tour step or a stale button can press
    // an owned, skipped or too dear step, and then no gold may go.
    STRUCT_shopItemProps step;
    const bool known = ReadStep(itemIndex, step);
    if (!known || step.isOwned || itemIndex != LastOwnedIndex() + 1 || !CanBuy()) {
        // Taking over the ladder's step lets the refresh show a step as owned even when the row's
        // copy still said otherwise.
        if (known) item = step;
        SetButtonStatus();
        return;
    }
    if (GoldManager::ins == nullptr) {
        HDebug::Log(className(), "no GoldManager in the scene; nothing bought");
        return;
    }
    // The gold goes down before the next row is unlocked, because that row's button is set from
    // the remaining balance.
    GoldManager::ins->Reduce(item.price);
    OwnStep(itemIndex);
    AfterPurchase();
    UnlockNextRow();
    FirebaseAnalytics::LogEvent(AnalyticsEvent(), "Level", itemIndex);
    SetAsOwned();
    // Must precede the shop refresh, which calls SetButtonStatus on this row too and would
    // otherwise treat it as still for sale.
    item.isOwned = true;
    if (OthersShopManager::ins != nullptr) OthersShopManager::ins->UpdateBuyingPossibility();
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetOtherShopCongratonEvent(Kind(), Picture(itemIndex),
                                                              item.percentage);
}

// The last step has no successor: on a ladder of 5, index 4 returns at once. The lookup gives null
// instead of throwing, so a row that was not built is skipped.
void OtherShopItemController::UnlockNextRow() {
    if (itemIndex + 1 >= StepCount() || OthersShopManager::ins == nullptr) return;
    if (IOtherShopItemController* next =
            OthersShopManager::ins->FindItemByIndex(itemIndex + 1, Kind()))
        next->SetButtonUnlocked();
}

engine::GameObject* OtherShopItemController::GetTransform() const {
    return &gameObject();
}

// Gives an empty rectangle when the button or its RectTransform is missing.
engine::Rect OtherShopItemController::ButtonPosition() const {
    if (buyButton == nullptr) return {};
    const auto* rect = buyButton->gameObject().getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->screenRect() : engine::Rect{};
}
