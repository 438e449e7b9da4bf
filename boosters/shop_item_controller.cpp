/*
 * Shows one car for sale and carries out its purchase. SetThisItem stores the car's index, price
 * and state and dresses the button to match; BuyCar later switches on that same state to decide
 * what is charged, then PlaceCar delivers the car. An ad purchase leaves BuyCar early and comes
 * back through OnAdWatched and GiveReward. Because an ad row keeps its state after the reward,
 * isAdsButton tells whether a press means an ad or coins. latestCostDouble is shared with
 * ShopManager, which compares it with the balance to enable the button.
 */
#include "boosters/shop_item_controller.h"

#include <algorithm>

#include "boosters/shop_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_counter.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/car_view_sprite.h"
#include "hud/current_car_button_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/shoping_sound_fx_controller.h"
#include "hud/ui_builder.h"
#include "online/firebase_analytics.h"
#include "online/in_game_notification.h"
#include "store/big_sale_gui_controller.h"
#include "store/big_sale_manager.h"
#include "store/google_moblie_ad_script.h"

using engine::Color;

namespace {

constexpr const char* kClass = "ShopItemController";
constexpr Color kCoinTint{65 / 255.f, 201 / 255.f, 77 / 255.f, 1};
constexpr Color kAdTint{216 / 255.f, 123 / 255.f, 1, 1};
constexpr Color kDiamondTint{36 / 255.f, 221 / 255.f, 229 / 255.f, 1};
// Black at about 55 % opacity, laid on the button of a locked row and, for an unknown car, on the
// car's picture as well.
constexpr Color kLockedTint{0, 0, 0, 140 / 255.f};
// A locked row points to the car this many levels above its own.
constexpr int kLockedLookAhead = 4;

void PlayPurchaseSound() {
    if (ShopingSoundFxController::ins != nullptr) ShopingSoundFxController::ins->playSoundFx();
}

void RefreshBuyButtons() {
    if (ShopManager::ins != nullptr) ShopManager::ins->UpdateCarBuyablePossibility();
}

}  // namespace

void ShopItemController::Awake() {
    // SetThisItem may have built the controls already; the test on BuyButton keeps them from being
    // built twice.
    if (BuyButton == nullptr) BuildControls();
    // Bound here and not in BuildControls, so that scene-made, early-built and newly built buttons
    // each get the listener from one place.
    BuyButton->onClick.addListener([this] { BuyCar(false); });
}

void ShopItemController::BuildControls() {
    UiBuilder ui(world());
    engine::GameObject& row = gameObject();
    // The default size goes only to a row that comes without a RectTransform; one that has its own
    // keeps its size.
    if (row.getComponent<engine::RectTransform>() == nullptr)
        row.addComponent<engine::RectTransform>()->sizeDelta = {940, 230};
    UiBuilder::image(&row, UiBuilder::kPanelColor);
    carShadowSprite = ui.element("Shadow", &row, {170, 40}, {0, 0.5f}, {120, -70});
    UiBuilder::image(carShadowSprite, {0, 0, 0, 0.35f});
    image = UiBuilder::image(ui.element("Car", &row, {190, 150}, {0, 0.5f}, {120, 0}),
                             UiBuilder::kWhite);
    carName = UiBuilder::text(ui.element("Name", &row, {380, 60}, {0, 1}, {420, -50}), "", 38,
                              UiBuilder::kWhite, engine::TextAlignment::MiddleLeft);
    earningPerSecond =
        UiBuilder::text(ui.element("Earning", &row, {380, 50}, {0, 0}, {420, 60}), "", 30,
                        UiBuilder::kMutedText, engine::TextAlignment::MiddleLeft);
    engine::GameObject* button = ui.element("BuyButton", &row, {300, 110}, {1, 0.5f}, {-170, 0});
    buttonFace = UiBuilder::image(button, kCoinTint);
    BuyButton = button->addComponent<engine::Button>();
    buttonImage = UiBuilder::image(ui.element("Icon", button, {56, 56}, {0, 0.5f}, {45, 0}),
                                   UiBuilder::kWhite);
    latestCost = UiBuilder::text(ui.element("Price", button, {200, 80}, {0.5f, 0.5f}, {30, 0}),
                                 "", 34, UiBuilder::kWhite);
    engine::GameObject* locked = ui.element("LockedCar", button, {90, 70}, {1, 0.5f}, {-60, 0});
    buttonLockedCar = UiBuilder::image(locked, UiBuilder::kWhite);
    lockedCarIndex = UiBuilder::text(ui.element("LockedIndex", locked, {90, 40}, {0.5f, 0}, {0, -10}),
                                     "", 28, UiBuilder::kWhite);
    // Hidden until DressLocked turns it on, since rows for sale have no car to point to.
    locked->setActive(false);
    DiscountBrooch = ui.element("Brooch", &row, {110, 60}, {0, 1}, {60, -30}, {0.5f, 0.5f}, false);
    UiBuilder::image(DiscountBrooch, {0.85f, 0.15f, 0.15f, 1});
    DiscountBroochText = UiBuilder::text(ui.cover("BroochText", DiscountBrooch), "", 28,
                                         UiBuilder::kWhite);
}

void ShopItemController::SetThisItem(int index, const std::string& name, const std::string& img,
                                     const std::string& earning, double cost, int diamondCost,
                                     ENUM_itemState enumItemState) {
    // A row made under a hidden tab (the list rebuilt after a tycoon purchase) is not awake yet:
    // its controls come first, or the row would show empty once the tab opens.
    if (BuyButton == nullptr) BuildControls();
    // The fields are stored before any dressing, because the helpers below read them: DressButton
    // takes the price from latestCostDouble, DressLocked and DressEventShadow take the level from
    // carIndex.
    carIndex = index;
    latestCostDouble = cost;
    carDiamondCast = diamondCost;
    _enumItemState = enumItemState;
    if (image != nullptr) image->sprite = img;
    // Such a row gets its picture and nothing more: name, earning and button stay as they were
    // built.
    if (enumItemState == ENUM_itemState::notInteractable) return;
    if (carName != nullptr) carName->text = std::to_string(index) + "." + name;
    if (earningPerSecond != nullptr) earningPerSecond->text = earning + "/sec";
    if (GameManager::enumRaceType != ENUM_raceType::central) DressEventShadow();
    switch (enumItemState) {
        case ENUM_itemState::interactable:
            DressButton(kCoinSprite, false);
            // In the event game a row sold for coins shows no shadow, whatever DressEventShadow
            // has just set on it.
            if (carShadowSprite != nullptr)
                carShadowSprite->setActive(GameManager::enumRaceType == ENUM_raceType::central);
            break;
        case ENUM_itemState::byWatchingAd: {
            // Asking also refreshes the adsAvaiable flag that UpdateCarBuyablePossibility reads,
            // so right after this the manager and the row judge by the same timer result. Without
            // an ad the row is dressed and sold as a coin row.
            const bool ad = ShopManager::ins != nullptr && ShopManager::ins->AdIsAvailable();
            DressButton(ad ? kWatchAdSprite : kCoinSprite, ad);
            if (InGameNotification::ins != nullptr) {
                if (ad) InGameNotification::ins->ShowShopFreeTag();
                else InGameNotification::ins->HideShopFreeTags();
            }
            break;
        }
        case ENUM_itemState::byDiamond:
            // The diamond balance plays no part here; BuyCar tests it when the button is pressed.
            if (buttonImage != nullptr) buttonImage->sprite = kDiamondSprite;
            if (buttonFace != nullptr) buttonFace->color = kDiamondTint;
            if (latestCost != nullptr)
                latestCost->text = CommonFunctions::GetShowableCoinWithUnit(diamondCost);
            break;
        case ENUM_itemState::lockedByInfo: DressLocked(false); break;
        case ENUM_itemState::lockedUnknown: DressLocked(true); break;
        case ENUM_itemState::notInteractable: break;
    }
}

void ShopItemController::DressButton(const char* icon, bool ad) {
    // BuyCar reads this flag on a byWatchingAd row to choose between showing the ad and charging
    // coins.
    isAdsButton = ad;
    // A coin button's interactable follows the balance (UpdateCarBuyablePossibility); an ad
    // button is always pressable.
    if (ad && BuyButton != nullptr) BuyButton->interactable = true;
    // DressLocked switches the price text off, so it is switched on again for a row that can be
    // bought.
    if (latestCost != nullptr) latestCost->gameObject().setActive(true);
    if (buttonImage != nullptr) buttonImage->sprite = icon;
    if (buttonFace != nullptr) buttonFace->color = ad ? kAdTint : kCoinTint;
    if (latestCost != nullptr)
        latestCost->text = ad ? kFreeText : CommonFunctions::GetShowableCoinWithUnit(latestCostDouble);
}

void ShopItemController::DressLocked(bool unknown) {
    if (buttonImage != nullptr) buttonImage->sprite = kLockedSprite;
    if (buttonFace != nullptr) buttonFace->color = kLockedTint;
    if (latestCost != nullptr) latestCost->gameObject().setActive(false);
    if (BuyButton != nullptr) BuyButton->interactable = false;
    // Row 8 shows car 12. Near the end the table's length is the limit: with 50 cars, row 48 shows
    // car 50 and not 52, which would be past the table.
    const int shown = std::min(carIndex + kLockedLookAhead, CarRepository::carsLength);
    if (buttonLockedCar != nullptr) {
        buttonLockedCar->gameObject().setActive(true);
        buttonLockedCar->sprite =
            CarViewSprite::Of(world(), CarRepository::GetCarByIndex(shown).isometricView).sprite;
    }
    if (lockedCarIndex != nullptr)
        lockedCarIndex->text = unknown ? kUnknownCar : std::to_string(shown);
    // A lockedByInfo row stops here with its own picture clear and the needed level written out;
    // an unknown one shows "?" and has its picture darkened and its shadow removed.
    if (!unknown) return;
    if (image != nullptr) image->color = kLockedTint;
    if (carShadowSprite != nullptr) carShadowSprite->setActive(false);
}

// The event cars sit differently on their shadows: levels 5 and 9 lower, level 1 on its own.
void ShopItemController::DressEventShadow() {
    if (carShadowSprite == nullptr) return;
    if (carIndex == 5 || carIndex == 9) carShadowSprite->transform.localPosition = {-10, -75, 0};
    // Levels 5 and 9 keep their shadow's sprite and scale and only move it; level 1 changes all
    // three.
    if (carIndex != 1) return;
    if (auto* shadow = carShadowSprite->getComponent<engine::Image>()) shadow->sprite = kCarShadow;
    carShadowSprite->transform.localScale = {0.7f, 0.7f, 0};
    carShadowSprite->transform.localPosition = {-5, -57, 0};
}

void ShopItemController::BuyCar(bool isFreeUpgrade) {
    ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr) {
        HDebug::Log(kClass, "no ParkingLotManager in the scene; nothing bought");
        return;
    }
    // The free path comes before the lot test because PlaceCar handles a full lot itself by making
    // a box.
    if (isFreeUpgrade) {
        PlaceCar();
        RefreshBuyButtons();
        return;
    }
    // Tested before anything is charged or an ad is started, so a full lot costs the player
    // nothing.
    if (lot->IsParkingFull()) {
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(currentCarButtonController::kFullLotMessage,
                                            GameHudController::kMessageSeconds);
        return;
    }
    switch (_enumItemState) {
        case ENUM_itemState::byDiamond:
            if (DiamondManager::ins == nullptr) return;
            // A balance of 20 against a price of 30 ends here, before the purchase event is
            // logged. The Reduce call is made for its side effect and its result is dropped on
            // purpose.
            if (DiamondManager::quantity < carDiamondCast) {
                (void)DiamondManager::ins->Reduce(carDiamondCast);  // opens the diamond shop
                return;
            }
            FirebaseAnalytics::LogEvent("Buying_Car", "By_Diamond", carIndex);
            // The car depends on this result: if the charge is refused, nothing is delivered. Only
            // BuyForCoins calls AddToBeingBought, so a car bought with diamonds does not raise the
            // coin price.
            if (!DiamondManager::ins->Reduce(carDiamondCast)) return;
            PlayPurchaseSound();
            break;
        case ENUM_itemState::byWatchingAd:
            // The ad answers later through the callback, so this branch returns before the shared
            // delivery below; otherwise the car would be handed over before the ad was watched.
            if (isAdsButton) {
                if (GoogleMoblieAdScript::ins != nullptr)
                    // The ad plays for seconds; the row may be gone by its answer.
                    GoogleMoblieAdScript::ins->ShowRewardBasedAd(
                        [self = handleAs<ShopItemController>()](bool success) {
                            if (ShopItemController* row = self.get())
                                row->OnAdWatched(success);
                            else
                                HDebug::Log(kClass, "the shop row closed before its ad answered");
                        });
                else HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
                return;
            }
            // Reached when the row shows its coin face, either because no ad was on offer or
            // because its ad has been used.
            if (latestCostDouble > CoinManager::quantity) return;
            FirebaseAnalytics::LogEvent("Buying_Car", "Offline_WatchAds", carIndex);
            BuyForCoins();
            break;
        case ENUM_itemState::interactable:
            // A balance equal to the price is enough, matching the <= with which ShopManager
            // enables the button.
            if (latestCostDouble > CoinManager::quantity) return;
            FirebaseAnalytics::LogEvent("Buying_Car", "By_Coin", carIndex);
            // In the main game a due big sale takes the place of this purchase: its window opens
            // for the same car and the method returns with no coins taken and no car placed.
            if (BigSaleManager::ins != nullptr && BigSaleManager::ins->ShouldShowBigSale(carIndex) &&
                GameManager::enumRaceType == ENUM_raceType::central) {
                BigSaleManager::ins->UpdateLastShowTime();
                if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenBigSaleWindow();
                if (GameHudManager::ins != nullptr &&
                    GameHudManager::ins->freeBigSaleHudManager != nullptr)
                    GameHudManager::ins->freeBigSaleHudManager->SetBigSaleWindow(carIndex, true);
                return;
            }
            BuyForCoins();
            break;
        // Locked and notInteractable rows end here, before any delivery.
        default: return;
    }
    // Each branch that gets this far has already been paid for.
    PlaceCar();
    if (currentCarButtonController::ins != nullptr)
        currentCarButtonController::ins->UpdateCarCostAfterBuying();
    // Runs last, when the balance has dropped and this row's price may have risen, so that the
    // other rows are judged by the new balance too.
    RefreshBuyButtons();
}

void ShopItemController::BuyForCoins() {
    // The order matters. The shown price is charged before it is replaced, and the purchase is
    // counted before the price is worked out again. With an initial cost of 100 and no discount,
    // the first car costs 100 and the row then shows 107.
    if (CoinManager::ins != nullptr) CoinManager::ins->Reduce(latestCostDouble);
    CarRepository::AddToBeingBought(carIndex);
    PlayPurchaseSound();
    UpdateCarCostAfterBuying();
}

void ShopItemController::PlaceCar() const {
    ParkingLotManager* lot = ParkingLotManager::ins;
    // BuyCar has found room for a paid car, but a free one skips that test and an ad runs long
    // enough for the lot to fill, so the lot is asked again here.
    if (lot != nullptr && lot->IsParkingFull() && BoxManager::ins != nullptr)
        BoxManager::ins->MakingBonusBox(1, ENUM_boxMode::_shopBox, carIndex);
    else if (lot != nullptr)
        lot->GenerateRandomCar(carIndex);
    // The car is counted under the current race type whether it went to the lot or into a box.
    if (CarCounter::ins != nullptr)
        CarCounter::ins->SetCountCarByIndex(carIndex, GameManager::enumRaceType);
}

void ShopItemController::OnAdWatched(bool success) {
    // A failed ad changes nothing on the row, so it stays an ad button and can be pressed again;
    // the event is logged for both outcomes.
    if (success) GiveReward();
    FirebaseAnalytics::LogEvent("Buying_Car_by_Ads", "Ads_Callback", success ? "True" : "False");
}

void ShopItemController::GiveReward() {
    // No coins are taken and the purchase is not counted, so the car's coin price stays the same.
    PlaceCar();
    if (ShopManager::ins != nullptr) {
        ShopManager::ins->DeactiveShowAds();
        // Starts the wait for the next ad from the moment of the reward, not from when the ad was
        // opened.
        ShopManager::ins->SetLastShowAdTime();
    }
    ChangeAdsToIntractiable();
    if (InGameNotification::ins != nullptr) InGameNotification::ins->HideShopFreeTag();
}

void ShopItemController::ChangeAdsToIntractiable() {
    // Clears isAdsButton and puts the price back in place of "FREE!". _enumItemState stays
    // byWatchingAd, so the next press takes the coin path of that case.
    DressButton(kCoinSprite, false);
    // Set here directly, because an ad button was pressable whatever the balance and must now
    // follow it.
    if (BuyButton != nullptr) BuyButton->interactable = latestCostDouble <= CoinManager::quantity;
}

void ShopItemController::UpdateCarCostAfterBuying() {
    // Read again from the repository, since the purchase count may have changed after the row was
    // built. Only the price is updated; BuyCar refreshes interactable afterwards.
    const STRUCT_car car = CarRepository::GetCarByIndex(carIndex);
    latestCostDouble = ShopManager::CalculateCarPrice(car.initialCost, car.beingBoughtQuantity);
    if (latestCost != nullptr)
        latestCost->text = CommonFunctions::GetShowableCoinWithUnit(latestCostDouble);
}

void ShopItemController::SetAndShowDiscountBrooch(int disocuntValue) {
    if (DiscountBrooch != nullptr) DiscountBrooch->setActive(true);
    if (DiscountBroochText != nullptr) DiscountBroochText->text = std::to_string(disocuntValue) + "%";
}

void ShopItemController::HideDiscountBrooch() {
    if (DiscountBrooch != nullptr) DiscountBrooch->setActive(false);
}
