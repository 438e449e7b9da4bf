#pragma once

#include "boosters/other_shop_item_controller.h"

namespace engine {
class Text;
}

// A step of the all-cars discount: buying it re-prices the car shop.
class DiscountShopItemController : public OtherShopItemController {
  public:
    engine::Text* offDiscount = nullptr;  // "<percentage>%  off" beside the picture

    void Awake() override;

  protected:
    const std::vector<STRUCT_shopItemProps>* Steps() const override;
    int LastOwnedIndex() const override;
    void OwnStep(int index) override;
    std::string Picture(int index) const override;
    void DescribeStep(const std::string& type) override;
    void AfterPurchase() override;
    const char* AnalyticsEvent() const override { return "Buying_Discount"; }
    ENUM_OtherShopItemType Kind() const override { return ENUM_OtherShopItemType::carDiscount; }
    std::string className() const override { return "DiscountShopItemController"; }
};
