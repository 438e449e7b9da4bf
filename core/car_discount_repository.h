#pragma once

#include <string>
#include <vector>

#include "core/enum_car_discount.h"
#include "core/i_other_shop_item.h"
#include "core/step_table.h"
#include "engine/behaviour.h"

// The car-discount steps of the upgrade shop: each lowers every car's coin price by its
// percentage. Bought in order; only the highest bought step is stored.
class CarDiscountRepository : public engine::Behaviour, public IOtherShopItem<ENUM_carDiscount> {
  public:
    static inline CarDiscountRepository* ins = nullptr;

    std::vector<std::string> discountSprite;  // one picture a step, set in the scene
    std::string assetsUrl = "Jsons/REPO_carDiscount";

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CarDiscountRepository"; }

    const std::vector<STRUCT_shopItemProps>& items() const override { return table_.rows(); }
    void setItems(std::vector<STRUCT_shopItemProps> items) override;
    ENUM_carDiscount lastIsOwnedIndex() const override;
    void setLastIsOwnedIndex(ENUM_carDiscount step) override;
    // Reads the table from the shipped data, or from the event content when the CarRepository
    // on this object belongs to an event scene.
    void LoadFromJson() override;
    // Throws "CUSTOM ERROR! cant buy discount that was bought before!" for an owned step.
    void OwnItem(ENUM_carDiscount step) override;
    ENUM_carDiscount GetLastIsOwnedIndex() const override { return lastIsOwnedIndex(); }
    // The highest bought step; with none bought a row of zeros (`percentage` 0, `index` 0).
    STRUCT_shopItemProps GetCurrenItem() const override;
    std::vector<STRUCT_shopItemProps> GetAllItems() const override { return table_.rows(); }
    STRUCT_shopItemProps GetItemByIndex(int position) const override;

    // Restores the bought steps of the running scene kind (scene start and resume).
    void LoadLastIsOwnedCarDiscount();
    void SaveLastIsOwnedCarDiscount() const;

  private:
    StepTable table_{"CarDiscountRepository"};
};
