#pragma once

#include <string>

#include "boosters/enum_other_shop_item_type.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

// A row of the upgrade tab of the shop: one step of an upgrade ladder with its buy button.
class IOtherShopItemController {
  public:
    virtual ~IOtherShopItemController() = default;
    // Takes the step at `itemIndex` of the row's ladder; `type` is the word for the vehicles.
    virtual void Init(int itemIndex, const std::string& type, ENUM_OtherShopItemType itemType) = 0;
    virtual void SetImage() = 0;
    // Owned, buyable, too dear (dimmed) or locked, from the ladder and the gold balance.
    virtual void SetButtonStatus() = 0;
    // The step has just become the next one to buy.
    virtual void SetButtonUnlocked() = 0;
    virtual void SetAsLocked() = 0;
    virtual void SetAsOwned() = 0;
    // Buys the row's step as a tap on its buy button does.
    virtual void BuyThisItem() = 0;
    virtual bool GetIsOwned() const = 0;
    virtual engine::GameObject* GetTransform() const = 0;
    // The screen rectangle of the row's buy button.
    virtual engine::Rect ButtonPosition() const = 0;
};
