#pragma once

#include <string>
#include <vector>

#include "boosters/i_other_shop_item_controller.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The upgrade tab of the shop: the car-discount and earning-increase rows. It sits on the tab's
// own object, so showing the tab refreshes the rows against the gold balance.
class OthersShopManager : public engine::Behaviour {
  public:
    static inline OthersShopManager* ins = nullptr;

    // The rows of each ladder, in ladder order.
    std::vector<IOtherShopItemController*> earningIncreaseItemsControllers;
    std::vector<IOtherShopItemController*> discountItemControllers;
    engine::GameObject* shopContent = nullptr;  // the parent of the rows; the own object if unset
    bool isListesLoaded = false;
    std::string disType = "cars";
    std::string earnType = "Cars";

    void Awake() override;
    void OnDestroy() override;
    // Builds the rows the first time, then orders and refreshes them.
    void OnEnable() override;

    // Builds the rows once: owned earning steps, owned discount steps, then the unowned ones.
    void FillShopWithItems();
    // From the top: the next earning step, the next discount step, the owned earning and
    // discount steps, then the locked ones; every row refreshed on the way.
    void UpdateBuyingPossibility();
    // The row at `index` of the earning ladder (raceEarningIncreasement) or of the discount
    // ladder (any other kind); throws std::out_of_range outside the list.
    IOtherShopItemController* GetItemByIndex(int index, ENUM_OtherShopItemType itemType) const;
    // The same, null outside the list.
    IOtherShopItemController* FindItemByIndex(int index, ENUM_OtherShopItemType itemType) const;

  private:
    const std::vector<IOtherShopItemController*>& RowsOf(ENUM_OtherShopItemType itemType) const;
    void BuildRows(ENUM_OtherShopItemType itemType, int stepCount, bool owned);
};
