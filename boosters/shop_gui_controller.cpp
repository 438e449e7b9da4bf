/*
 * Runs the shop window: it switches between the tabs and fills the car list with rows, a page at a
 * time. Enabling the window builds rows, hooks the scroll view and refreshes the buttons;
 * scrolling near the bottom builds the next page; disabling saves the position and destroys the
 * rows. Rows are registered with ShopManager, and that same list is later used to find the rows to
 * destroy. loadedCar and lastLoadedCar carry the paging state between these calls, and a
 * controller that is not the claimed ins does nothing when enabled or disabled.
 */
#include "boosters/shop_gui_controller.h"

#include <algorithm>
#include <cmath>

#include "boosters/shop_item_controller.h"
#include "boosters/shop_manager.h"
#include "core/car_repository.h"
#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/car_view_sprite.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_manager.h"

namespace {

constexpr int kBoosterFlag = 3;
constexpr int kBoosterTipStep = 40;
constexpr int kTipPending = 1;
constexpr float kUnlockedTabFontSize = 60;

bool EventGame() {
    return GameManager::enumRaceType != ENUM_raceType::central;
}

// The boosters tab's one-time tip: the guide's line of the tour's booster step, as a tip that
// leaves the tour where it is.
void ShowBoosterTip() {
    TutorialManager* tour = TutorialManager::ins;
    // Above level 16, so from 17 on, the tab counts as unlocked without the tour; at 16 itself the
    // tour's item state has to be set.
    const bool unlocked = (tour != nullptr && tour->GetItemState(kBoosterFlag)) ||
                          PlayerLevel::Index() > ShopGuiController::kBoostShopLevel;
    if (!unlocked || UplayerPrefs::GetInt(ENUM_prefsKeys::boosterTutorialState) != kTipPending)
        return;
    // Cleared before the presenter is looked up, so a pending tip is tried once and the next visit
    // to the tab stops at the test above.
    UplayerPrefs::SetInt(ENUM_prefsKeys::boosterTutorialState, 0);
    if (TourElementHandler::ins == nullptr || TutorialRepository::ins == nullptr) {
        HDebug::Log("ShopGuiController", "no tour presenter for the boosters tip");
        return;
    }
    TourElementHandler::ins->unlockedItemState = true;
    const STRUCT_tutorial row = TutorialRepository::ins->GetTutorialByIndex(kBoosterTipStep);
    TourElementHandler::ins->SetTobrinInfo(row.dec, row.id, row.charPos);
    if (tour != nullptr) tour->SetItemState(kBoosterFlag, false);
}

void UnlockTabButton(engine::Image* button, engine::Text* label, const char* title) {
    if (label != nullptr) {
        label->text = title;
        label->fontSize = kUnlockedTabFontSize;
    }
    if (button == nullptr) return;
    if (auto* control = button->gameObject().getComponent<engine::Button>())
        control->interactable = true;
    if (auto* group = button->gameObject().getComponent<engine::CanvasGroup>()) {
        group->interactable = true;
        group->alpha = 1;
    }
}

// The car's coins a second on the track: a lap of 60 / movementSpeed seconds earns coinEarning.
std::string EarningText(const STRUCT_car& car) {
    // With movementSpeed 12 a lap takes 5 seconds, so a coinEarning of 42 gives 8.4 and shows as
    // 8; less than one coin a second shows as 0.
    const float lapSeconds = 60.0f / static_cast<float>(car.movementSpeed);
    return CommonFunctions::GetShowableCoinWithUnit(std::floor(car.coinEarning / lapSeconds));
}

}  // namespace

void ShopGuiController::Awake() {
    engine::claimSingleton(ins, this);
}

void ShopGuiController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ShopGuiController::OnEnable() {
    if (ins != this) return;
    StartRoutine(RestoreScroll());
    FillCarShopItems();
    // -1 stands for no listener, so one is added only when none is held.
    if (_scrollbar != nullptr && scrollListener_ < 0)
        scrollListener_ = _scrollbar->onValueChanged.addListener(
            [this](engine::Vec2 position) { OnScrolled(position.y); });
    if (ShopManager::ins != nullptr) {
        ShopManager::ins->UpdateCarBuyablePossibility();
        ShopManager::ins->UpdateDiscountBrooch();
    }
    CheckFreeOtherShop();
}

void ShopGuiController::OnDisable() {
    if (ins != this) return;
    // Read while the rows still exist, since a normalized position depends on the height of the
    // content.
    if (_scrollbar != nullptr) lastScroll = _scrollbar->verticalNormalizedPosition();
    ClearShopList();
    if (_scrollbar != nullptr && scrollListener_ >= 0)
        _scrollbar->onValueChanged.removeListener(scrollListener_);
    scrollListener_ = -1;
}

// One frame later the rows have their sizes; first to the top, then back to the saved place.
engine::Routine ShopGuiController::RestoreScroll() {
    co_await engine::wait::nextFrame();
    if (_scrollbar == nullptr) co_return;
    _scrollbar->setVerticalNormalizedPosition(1);
    _scrollbar->setVerticalNormalizedPosition(lastScroll);
}

void ShopGuiController::OnScrolled(float position) {
    // loadedCar ends at the table's length, so reaching the bottom of a complete list builds
    // nothing more.
    if (position < kNextPageBelow && loadedCar < CarRepository::carsLength) FillCarShopItems();
}

// With 12 cars the first call builds 1 to 5 and moves the page's end to 10, the second builds 6 to
// 10, and the third is cut from 15 to 12 and leaves loadedCar at 12. Closing resets loadedCar but
// not the page's end, so the next opening starts at row 1 and runs to that end in one call.
void ShopGuiController::FillCarShopItems() {
    engine::GameObject* parent =
        carShopScrollContent != nullptr ? carShopScrollContent : &gameObject();
    const int end = std::min(lastLoadedCar, CarRepository::carsLength);
    for (int n = loadedCar + 1; n <= end; ++n) {
        const STRUCT_car car = CarRepository::GetCarByIndex(n);
        auto* row = world().createObject("ShopItem", parent)->addComponent<ShopItemController>();
        row->SetThisItem(n, car.name, CarViewSprite::Of(world(), car.isometricView).sprite,
                         EarningText(car),
                         ShopManager::CalculateCarPrice(car.initialCost, car.beingBoughtQuantity),
                         car.diamondCost, car.enumItemState);
        if (ShopManager::ins != nullptr) {
            // The row has to be in the list before the pass below, which gives a coin button its
            // interactable state; DressButton does not set it.
            ShopManager::ins->AddToBuyableButtons(row);
            ShopManager::ins->UpdateCarBuyablePossibility();
        }
    }
    if (ShopManager::ins != nullptr) ShopManager::ins->UpdateDiscountBrooch();
    if (lastLoadedCar < CarRepository::carsLength) {
        loadedCar = lastLoadedCar;
        lastLoadedCar += kPageSize;
    } else {
        loadedCar = CarRepository::carsLength;
    }
}

void ShopGuiController::ClearShopList() {
    if (ShopManager::ins != nullptr) {
        // The rows are reached through ShopManager's list, which is then emptied so that it keeps
        // no pointers to destroyed rows.
        for (ShopItemController* row : ShopManager::ins->shopItemControllers)
            world().destroy(&row->gameObject());
        ShopManager::ins->ClearShopItemList();
    }
    loadedCar = 0;
}

void ShopGuiController::ToggleOpenStatus() {
    gameObject().setActive(!gameObject().activeSelf());
    if (gameObject().activeSelf() && ShopManager::ins != nullptr)
        ShopManager::ins->UpdateCarBuyablePossibility();
}

void ShopGuiController::ShowTab(Tab tab) {
    activeTab = tab;
    // These arrays are indexed by the Tab value, so their order must follow the enum.
    const std::array<engine::GameObject*, 3> contents{CarShop, UpgradeShop, BoostShop};
    const std::array<engine::Image*, 3> buttons{CarShopButton, UpgradeShopButton, BoostShopButton};
    const std::array<engine::Text*, 3> labels{carShopText, upgradeShopText, BoostShopText};
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == static_cast<int>(tab);
        if (buttons[i] != nullptr) buttons[i]->sprite = topButton[selected ? 0 : 1];
        if (labels[i] != nullptr) labels[i]->color = selected ? activeColor : deactiveColor;
    }
    // Switch the others off first, so that the new tab's own start sees the window settled.
    for (int i = 0; i < 3; ++i)
        if (contents[i] != nullptr && i != static_cast<int>(tab)) contents[i]->setActive(false);
    if (contents[static_cast<int>(tab)] != nullptr) contents[static_cast<int>(tab)]->setActive(true);
    if (ClickSoundFxController::ins != nullptr) ClickSoundFxController::ins->playSoundFx();
}

void ShopGuiController::OpenCarShop() {
    if (ShopManager::ins != nullptr) ShopManager::ins->UpdateDiscountBrooch();
    ShowTab(Tab::cars);
}

void ShopGuiController::OpenUpgradeShop() {
    // CheckFreeOtherShop repeats this condition for the button's look, so the two must change
    // together.
    if (!EventGame() && PlayerLevel::Index() < kUpgradeShopLevel) return;
    ShowTab(Tab::upgrades);
}

void ShopGuiController::OpenBoostShop() {
    if (EventGame() || PlayerLevel::Index() < kBoostShopLevel) return;
    // The tab comes first, so its contents are already switched on when the tip is asked for.
    ShowTab(Tab::boosters);
    ShowBoosterTip();
}

// Works in one direction: nothing here locks a button again. In the event game the upgrade button
// unlocks at any level and the booster button is left as it was.
void ShopGuiController::CheckFreeOtherShop() {
    if (PlayerLevel::Index() >= kUpgradeShopLevel || EventGame())
        UnlockTabButton(UpgradeShopButton, upgradeShopText, "Upgrades");
    if (PlayerLevel::Index() >= kBoostShopLevel && !EventGame())
        UnlockTabButton(BoostShopButton, BoostShopText, "Boosters");
}
