#pragma once

#include <optional>
#include <string>

#include "boosters/i_item_controller.h"
#include "boosters/tycoon_booster_manager.h"
#include "engine/behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What the three tycoon cards share: each asks for three cars of level first + 3 x level and
// shows the upgrade's percentage now and after the purchase. A card refreshes whenever it shows.
class TycoonCardController : public engine::Behaviour, public IItemController {
  public:
    static constexpr int kCarsPerLevel = 3;

    engine::Text* previousPercentage = nullptr;
    engine::Text* nextPercentage = nullptr;
    engine::Text* QuantityNeeded = nullptr;
    engine::Text* level = nullptr;
    engine::Text* carLevel = nullptr;
    engine::Text* description = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Image* carImage = nullptr;
    engine::GameObject* TopLevelImage = nullptr;
    engine::GameObject* rightPart = nullptr;
    engine::GameObject* Arrow = nullptr;

    void SetIncreaseValue(float value) override { increaseValue_ = value; }
    float GetIncreaseValue() const override { return increaseValue_; }
    void UpdateStats() override;
    void OnBuyClick() override;
    void CheckBuyingPossibility(int howManyCarWeHave) override;
    void SetInfoForLastLevel() override;

    // Binds the buy button at the first showing, then refreshes.
    void OnEnable() override;
    // UpdateStats below the top level, SetInfoForLastLevel at it.
    void Refresh();
    // The car level the next purchase takes.
    int NeededCarIndex() const;

    // The description template: text before the first "?", the car level, the text up to the
    // second "?" (or the rest when there is one mark), the next percentage and "%". A template
    // without "?" is shown as it is.
    static std::string FillTemplate(const std::string& pattern, int carIndex, float percent);

  protected:
    TycoonCardController(float increaseValue, int firstCarIndex)
        : increaseValue_(increaseValue), firstCarIndex_(firstCarIndex) {}

    virtual ENUM_tycoonBoosterType Type() const = 0;
    // The upgrade's effect after the cars are paid; the level has not risen yet.
    virtual void Apply(TycoonBoosterManager& manager) = 0;
    // After the card has refreshed (the speed card rebuilds the shop's list).
    virtual void AfterPurchase() {}

    int CurrentLevel() const;

  private:
    float increaseValue_;
    int firstCarIndex_;
    std::optional<std::string> descriptionTemplate_;
    bool buyBound_ = false;  // the scene's text, kept at the first fill
};
