#include "boosters/shop_item_controller.h"

#include "core/not_built_yet.h"

void ShopItemController::BuyCar() {
    // Buying needs the coin balance and the lot; until they exist no purchase happens here.
    LogNotBuiltYet("ShopItemController", "CoinManager and BoxManager purchase");
}
