/*
 * Supplies the discount's own answers to the hooks of OtherShopItemController. Steps, ownership
 * and pictures come from CarDiscountRepository, and a purchase ends with ShopManager updating the
 * car prices. Without the repository the hooks return null, -1 or an empty string, and owning a
 * step does nothing.
 */
#include "boosters/discount_shop_item_controller.h"

#include "boosters/shop_manager.h"
#include "core/car_discount_repository.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "hud/ui_builder.h"

void DiscountShopItemController::Awake() {
    OtherShopItemController::Awake();
    // A label that is already assigned is kept; one is created only when there is none.
    if (offDiscount == nullptr) {
        UiBuilder ui(world());
        offDiscount = UiBuilder::text(
            ui.element("OffDiscount", &gameObject(), {180, 50}, {0, 0}, {110, 30}), "", 30,
            UiBuilder::kWhite);
    }
}

const std::vector<STRUCT_shopItemProps>* DiscountShopItemController::Steps() const {
    return CarDiscountRepository::ins != nullptr ? &CarDiscountRepository::ins->items() : nullptr;
}

int DiscountShopItemController::LastOwnedIndex() const {
    return CarDiscountRepository::ins != nullptr
               ? static_cast<int>(CarDiscountRepository::ins->GetLastIsOwnedIndex())
               : -1;
}

void DiscountShopItemController::OwnStep(int index) {
    if (CarDiscountRepository::ins != nullptr)
        CarDiscountRepository::ins->OwnItem(static_cast<ENUM_carDiscount>(index));
}

std::string DiscountShopItemController::Picture(int index) const {
    const CarDiscountRepository* ladder = CarDiscountRepository::ins;
    // The picture list may be shorter than the list of steps, so its own size is checked.
    if (ladder == nullptr || index < 0 || index >= static_cast<int>(ladder->discountSprite.size()))
        return {};
    return ladder->discountSprite[index];
}

// Reads the current item, which must be set beforehand. A percentage of 20 gives "20% off" after
// the type, and "20%  off" on the label.
void DiscountShopItemController::DescribeStep(const std::string& type) {
    const std::string percent = std::to_string(item.percentage);
    if (descripiton != nullptr) descripiton->text = "All " + type + " " + percent + "% off";
    if (offDiscount != nullptr) offDiscount->text = percent + "%  off";
}

void DiscountShopItemController::AfterPurchase() {
    if (ShopManager::ins != nullptr) ShopManager::ins->UpdateCarPrices();
}
