/*
 * Fills the upgrade tab with one row per ladder step and keeps the rows in a useful order. The
 * first OnEnable creates the rows of both ladders; each later one only sorts and refreshes them.
 * Step counts and progress come from the two repositories, while the row lists are kept in ladder
 * order whatever the order on screen. Rows call back into this class after a purchase, to find the
 * next row and to have everything sorted again.
 */
#include "boosters/others_shop_manager.h"

#include <stdexcept>

#include "boosters/discount_shop_item_controller.h"
#include "boosters/earning_increase_shop_item_controller.h"
#include "core/car_discount_repository.h"
#include "core/game_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace {

using Rows = std::vector<IOtherShopItemController*>;

// Every kind other than raceEarningIncreasement counts as the discount ladder. A missing
// repository gives 0 steps, hence no rows.
int StepsOf(ENUM_OtherShopItemType kind) {
    if (kind == ENUM_OtherShopItemType::raceEarningIncreasement)
        return RaceEarningIncreaseRepository::ins != nullptr
                   ? static_cast<int>(RaceEarningIncreaseRepository::ins->items().size())
                   : 0;
    return CarDiscountRepository::ins != nullptr
               ? static_cast<int>(CarDiscountRepository::ins->items().size())
               : 0;
}

// The -1 for a missing repository makes step 0 the next one, since callers add 1.
int LastOwnedOf(ENUM_OtherShopItemType kind) {
    if (kind == ENUM_OtherShopItemType::raceEarningIncreasement)
        return RaceEarningIncreaseRepository::ins != nullptr
                   ? static_cast<int>(RaceEarningIncreaseRepository::ins->GetLastIsOwnedIndex())
                   : -1;
    return CarDiscountRepository::ins != nullptr
               ? static_cast<int>(CarDiscountRepository::ins->GetLastIsOwnedIndex())
               : -1;
}

// Puts the rows of [from, to) of a ladder next in the content's order.
void PlaceRows(const Rows& rows, int from, int to, int& sibling) {
    // The list size also limits the range, as a finished ladder has no next step: with 5 rows all
    // owned the range is [5, 6), nothing is placed and sibling does not advance.
    for (int i = from; i < to && i < static_cast<int>(rows.size()); ++i) {
        rows[i]->GetTransform()->setSiblingIndex(sibling++);
        rows[i]->SetButtonStatus();
    }
}

}  // namespace

void OthersShopManager::Awake() {
    engine::claimSingleton(ins, this);
}

void OthersShopManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void OthersShopManager::OnEnable() {
    // An instance that does not hold the singleton builds and refreshes nothing.
    if (ins != this) return;
    UpdateBuyingPossibility();
    if (isListesLoaded) return;
    // Both words must be chosen before the rows are built, because BuildRows passes them to each
    // Init.
    const bool eventScene = GameManager::enumRaceType != ENUM_raceType::central;
    disType = eventScene ? "Planes" : "cars";
    earnType = eventScene ? "Planes" : "Cars";
    isListesLoaded = true;
    FillShopWithItems();
    // Needed again after building: the rows were created with the owned ones first, while the next
    // step of each ladder belongs on top.
    UpdateBuyingPossibility();
}

// The owned pass must run before the unowned one, so that a row's place in its list equals its
// step index. With 5 steps and step 1 the last owned, the first pass appends 0 and 1, the second
// 2, 3 and 4. FindItemByIndex depends on this.
void OthersShopManager::FillShopWithItems() {
    constexpr auto earning = ENUM_OtherShopItemType::raceEarningIncreasement;
    constexpr auto discount = ENUM_OtherShopItemType::carDiscount;
    BuildRows(earning, StepsOf(earning), true);
    BuildRows(discount, StepsOf(discount), true);
    BuildRows(earning, StepsOf(earning), false);
    BuildRows(discount, StepsOf(discount), false);
}

void OthersShopManager::BuildRows(ENUM_OtherShopItemType itemType, int stepCount, bool owned) {
    const bool earning = itemType == ENUM_OtherShopItemType::raceEarningIncreasement;
    const int lastOwned = LastOwnedOf(itemType);
    engine::GameObject* parent = shopContent != nullptr ? shopContent : &gameObject();
    for (int i = 0; i < stepCount; ++i) {
        // Skips steps of the other pass: with lastOwned 1, step 2 gives false != true and is left
        // out of the owned pass.
        if ((i <= lastOwned) != owned) continue;
        engine::GameObject* object =
            world().createObject(earning ? "EarningIncreaseRow" : "DiscountRow", parent);
        // The cast gives both branches a common type, as the two controllers are different
        // classes.
        IOtherShopItemController* row =
            earning ? static_cast<IOtherShopItemController*>(
                          object->addComponent<EarningIncreaseShopItemController>())
                    : object->addComponent<DiscountShopItemController>();
        (earning ? earningIncreaseItemsControllers : discountItemControllers).push_back(row);
        row->Init(i, earning ? earnType : disType, itemType);
    }
}

// The running sibling number goes through all six calls, so their order is the screen order. With
// 4 earning steps owned up to 1 and 3 discount steps none owned, the result is earning 2, discount
// 0, earning 0 and 1, earning 3, discount 1 and 2.
void OthersShopManager::UpdateBuyingPossibility() {
    constexpr auto earning = ENUM_OtherShopItemType::raceEarningIncreasement;
    constexpr auto discount = ENUM_OtherShopItemType::carDiscount;
    const int nextEarning = LastOwnedOf(earning) + 1;
    const int nextDiscount = LastOwnedOf(discount) + 1;
    int sibling = 0;
    PlaceRows(earningIncreaseItemsControllers, nextEarning, nextEarning + 1, sibling);
    PlaceRows(discountItemControllers, nextDiscount, nextDiscount + 1, sibling);
    PlaceRows(earningIncreaseItemsControllers, 0, nextEarning, sibling);
    PlaceRows(discountItemControllers, 0, nextDiscount, sibling);
    PlaceRows(earningIncreaseItemsControllers, nextEarning + 1, StepsOf(earning), sibling);
    PlaceRows(discountItemControllers, nextDiscount + 1, StepsOf(discount), sibling);
}

const Rows& OthersShopManager::RowsOf(ENUM_OtherShopItemType itemType) const {
    return itemType == ENUM_OtherShopItemType::raceEarningIncreasement
               ? earningIncreaseItemsControllers
               : discountItemControllers;
}

// The lists are empty until the rows are built, so every index throws before then; use
// FindItemByIndex where a row may be absent.
IOtherShopItemController* OthersShopManager::GetItemByIndex(
    int index, ENUM_OtherShopItemType itemType) const {
    IOtherShopItemController* row = FindItemByIndex(index, itemType);
    if (row == nullptr) throw std::out_of_range("no upgrade row " + std::to_string(index));
    return row;
}

IOtherShopItemController* OthersShopManager::FindItemByIndex(
    int index, ENUM_OtherShopItemType itemType) const {
    const Rows& rows = RowsOf(itemType);
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index] : nullptr;
}
