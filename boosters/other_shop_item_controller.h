#pragma once

#include <string>
#include <vector>

#include "boosters/i_other_shop_item_controller.h"
#include "core/struct_shop_item_props.h"
#include "engine/behaviour.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// What the discount and the earning-increase rows share: the row's controls, its looks and the
// purchase. A subclass names its ladder, picture, texts and what a purchase also does.
class OtherShopItemController : public engine::Behaviour, public IOtherShopItemController {
  public:
    static constexpr const char* kOwnedText = "OWNED!";
    static constexpr const char* kLockedText = "LOCKED!";
    static constexpr float kDimmedAlpha = 0.5f;

    int itemIndex = 0;
    STRUCT_shopItemProps item;  // the row's own copy of its step
    engine::Text* title = nullptr;
    engine::Text* price = nullptr;
    engine::Text* descripiton = nullptr;
    engine::Image* img = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Image* buyButtonImage = nullptr;  // the button's face, tinted by state
    engine::GameObject* goldImageOnButton = nullptr;
    engine::CanvasGroup* buyItem = nullptr;  // dimmed while the step is too dear

    // Builds the row's controls when the scene did not set them, and binds the buy button.
    void Awake() override;

    void Init(int index, const std::string& type, ENUM_OtherShopItemType itemType) override;
    void SetImage() override;
    void SetButtonStatus() override;
    void SetButtonUnlocked() override;
    void SetAsLocked() override;
    void SetAsOwned() override;
    // Buys only an unowned step that is the next on its ladder and that the gold pays for; any
    // other press takes nothing and refreshes the row.
    void BuyThisItem() override;
    bool GetIsOwned() const override { return item.isOwned; }
    engine::GameObject* GetTransform() const override;
    engine::Rect ButtonPosition() const override;

  protected:
    // The ladder's steps as its repository holds them; null when the repository is missing.
    virtual const std::vector<STRUCT_shopItemProps>* Steps() const = 0;
    virtual int LastOwnedIndex() const = 0;
    virtual void OwnStep(int index) = 0;
    virtual std::string Picture(int index) const = 0;
    virtual void DescribeStep(const std::string& type) = 0;
    // After the repository owns the step (the discount re-prices the car shop).
    virtual void AfterPurchase() {}
    virtual const char* AnalyticsEvent() const = 0;
    virtual ENUM_OtherShopItemType Kind() const = 0;

    std::string className() const override { return "OtherShopItemController"; }

  private:
    // False when the repository is missing or holds no such step.
    bool ReadStep(int index, STRUCT_shopItemProps& step) const;
    int StepCount() const;
    void BuildControls();
    void ShowPriceAt(const std::string& text, engine::Vec2 position);
    bool CanBuy() const;
    void UnlockNextRow();
};
