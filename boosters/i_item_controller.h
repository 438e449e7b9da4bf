#pragma once

// A tycoon upgrade card in the shop's boosters tab.
class IItemController {
  public:
    virtual ~IItemController() = default;

    virtual void SetIncreaseValue(float value) = 0;
    virtual float GetIncreaseValue() const = 0;
    // Texts, car picture and count of an upgrade that still has a level to sell.
    virtual void UpdateStats() = 0;
    // Pays three cars for the next level and applies it.
    virtual void OnBuyClick() = 0;
    // The buy button is interactable exactly when the player owns three cars of the level.
    virtual void CheckBuyingPossibility(int howManyCarWeHave) = 0;
    // The look of an upgrade with every level bought.
    virtual void SetInfoForLastLevel() = 0;
};
