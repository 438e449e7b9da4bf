#pragma once

#include <vector>

#include "core/struct_shop_item_props.h"

// What the upgrade shop needs of a step table, T being the table's step enumeration.
template <class T>
class IOtherShopItem {
  public:
    virtual ~IOtherShopItem() = default;

    virtual const std::vector<STRUCT_shopItemProps>& items() const = 0;
    virtual void setItems(std::vector<STRUCT_shopItemProps> items) = 0;
    virtual T lastIsOwnedIndex() const = 0;
    virtual void setLastIsOwnedIndex(T step) = 0;
    virtual void LoadFromJson() = 0;
    // Buys a step; a step already owned throws a "CUSTOM ERROR! " exception and changes nothing.
    virtual void OwnItem(T step) = 0;
    virtual T GetLastIsOwnedIndex() const = 0;
    virtual STRUCT_shopItemProps GetCurrenItem() const = 0;
    virtual std::vector<STRUCT_shopItemProps> GetAllItems() const = 0;
    virtual STRUCT_shopItemProps GetItemByIndex(int position) const = 0;
};
