/*
 * Runs one upgrade card: reads the bought level, counts the required cars in the lot and fills the
 * texts, the car picture and the buy button. Each showing and each purchase goes through Refresh,
 * which picks the normal or the top-level layout. A purchase removes the cars, lets the derived
 * card apply its upgrade and then refreshes, so the card shows whatever level Apply leaves.
 */
#include "boosters/tycoon_card_controller.h"

#include <string>

#include "core/car_repository.h"
#include "core/h_debug.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/car_view_sprite.h"

namespace {

constexpr const char* kClass = "TycoonCardController";

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

std::string PercentText(float percent) {
    return TycoonBoosterManager::ShortestFloat(percent) + " %";
}

}  // namespace

void TycoonCardController::OnEnable() {
    // OnEnable runs at each showing; without the flag every one would add another listener, and a
    // single tap would buy several times.
    if (BuyButton != nullptr && !buyBound_) {
        BuyButton->onClick.addListener([this] { OnBuyClick(); });
        buyBound_ = true;
    }
    Refresh();
}

void TycoonCardController::Refresh() {
    if (CurrentLevel() < TycoonBoosterManager::kMaxLevel)
        UpdateStats();
    else
        SetInfoForLastLevel();
}

int TycoonCardController::CurrentLevel() const {
    auto* manager = TycoonBoosterManager::ins;
    // Without a manager the card still shows its first offer, while OnBuyClick refuses to sell it.
    if (manager == nullptr) return 0;
    const int* value = manager->LevelOf(Type());
    return value != nullptr ? *value : 0;
}

int TycoonCardController::NeededCarIndex() const {
    // With a first car of 5 and 2 levels bought the next purchase takes cars of level 5 + 3 x 2 =
    // 11.
    return TycoonBoosterManager::CalculateCurrentNeededCarIndex(CurrentLevel(), firstCarIndex_);
}

std::string TycoonCardController::FillTemplate(const std::string& pattern, int carIndex,
                                               float percent) {
    // "Level ? cars give ?" with 8 and 2.5 becomes "Level 8 cars give 2.5%". Text behind the
    // second mark is dropped.
    const std::size_t first = pattern.find('?');
    if (first == std::string::npos) return pattern;
    const std::size_t second = pattern.find('?', first + 1);
    const std::size_t middleEnd = second == std::string::npos ? pattern.size() : second;
    return pattern.substr(0, first) + std::to_string(carIndex) +
           pattern.substr(first + 1, middleEnd - first - 1) +
           TycoonBoosterManager::ShortestFloat(percent) + "%";
}

void TycoonCardController::UpdateStats() {
    const int bought = CurrentLevel();
    const int needed = NeededCarIndex();
    const auto [now, next] = TycoonBoosterManager::CalculatePercentage(bought, increaseValue_);
    const int count = ParkingLotManager::ins != nullptr
                          ? ParkingLotManager::ins->GetCarQuantityInParkingByIndex(needed)
                          : 0;
    SetText(previousPercentage, PercentText(now));
    SetText(nextPercentage, PercentText(next));
    // The level on offer, one above the bought count: with 12 bought it reads 13.
    // SetInfoForLastLevel shows the bought count itself, so it still reads 13 after the last
    // purchase.
    SetText(level, std::to_string(bought + 1));
    SetText(carLevel, "Lvl." + std::to_string(needed));
    SetText(QuantityNeeded, std::to_string(count) + " /3");
    if (carImage != nullptr)
        CarViewSprite::Of(world(), CarRepository::GetCarByIndex(needed).isometricView)
            .applyTo(*carImage);
    if (description != nullptr) {
        // The label is overwritten below, so the pattern has to be kept; read again from the
        // label, it would have no "?" left and the old numbers would stay.
        if (!descriptionTemplate_) descriptionTemplate_ = description->text;
        description->text = FillTemplate(*descriptionTemplate_, needed, next);
    }
    CheckBuyingPossibility(count);
}

void TycoonCardController::CheckBuyingPossibility(int howManyCarWeHave) {
    if (BuyButton != nullptr) BuyButton->interactable = howManyCarWeHave >= kCarsPerLevel;
}

void TycoonCardController::SetInfoForLastLevel() {
    // UpdateStats does not show these parts again, so this layout is meant for a level that will
    // not drop afterwards.
    if (description != nullptr) SetShown(&description->gameObject(), false);
    if (nextPercentage != nullptr) SetShown(&nextPercentage->gameObject(), false);
    SetShown(Arrow, false);
    SetShown(rightPart, false);
    if (BuyButton != nullptr) BuyButton->interactable = false;
    const int bought = CurrentLevel();
    SetText(previousPercentage,
            PercentText(TycoonBoosterManager::CalculatePercentage(bought, increaseValue_).first));
    SetText(level, std::to_string(bought));
    SetShown(TopLevelImage, true);
}

void TycoonCardController::OnBuyClick() {
    auto* manager = TycoonBoosterManager::ins;
    auto* lot = ParkingLotManager::ins;
    if (manager == nullptr || lot == nullptr) {
        HDebug::Log(kClass,
                    "no TycoonBoosterManager or ParkingLotManager in the scene; not bought");
        return;
    }
    // Without this check a purchase at the top would take cars for a level that cannot rise any
    // further.
    if (CurrentLevel() >= TycoonBoosterManager::kMaxLevel) return;
    // Throws before anything rises when the lot lacks the cars (the button should not have been
    // interactable).
    lot->RemoveThreeOrLessForBooster(NeededCarIndex());
    // Must follow the removal: NeededCarIndex depends on the level, so once it has risen by one
    // the lot would be asked for cars three levels higher.
    Apply(*manager);
    Refresh();
    AfterPurchase();
}
