#pragma once

#include "boosters/other_shop_item_controller.h"

// A step of the race-earning increase; its repository applies the earnings when it is bought.
class EarningIncreaseShopItemController : public OtherShopItemController {
  protected:
    const std::vector<STRUCT_shopItemProps>* Steps() const override;
    int LastOwnedIndex() const override;
    void OwnStep(int index) override;
    std::string Picture(int index) const override;
    void DescribeStep(const std::string& type) override;
    const char* AnalyticsEvent() const override { return "Buying_EarningIncrease"; }
    ENUM_OtherShopItemType Kind() const override {
        return ENUM_OtherShopItemType::raceEarningIncreasement;
    }
    std::string className() const override { return "EarningIncreaseShopItemController"; }
};
