#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "hud/car_view_sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The buy-car button under the parking lot: the car the car-order table names for the highest
// unlocked car, at its current coin price, interactable only while the coins cover that price.
class currentCarButtonController : public engine::Behaviour {
  public:
    static inline currentCarButtonController* ins = nullptr;

    static constexpr const char* kFullLotMessage = "No More Empty Parking";

    engine::Image* carImg = nullptr;
    engine::Text* carIndexTxt = nullptr;
    engine::Text* coinText = nullptr;
    engine::Button* buyButton = nullptr;
    std::int32_t carIndex = 0;  // car level, from 1
    double latestCostDouble = 0;
    // Position in the free-slot list that a click passes to BuyCar (set in the scene).
    int slotIndex = 0;

    // The first instance wins; a later one destroys its own scene object. The button's click is
    // bound to BuyCar(slotIndex) here, and the button is filled 0.1 s after the start.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "currentCarButtonController"; }

    // Waits 0.1 s, then fills the button with CarRepository::GetButtonCar at its current price.
    engine::Routine InitButton();
    void SetButton(int carId, const CarViewSprite& carSprite, double latestCost);
    // Interactable exactly when the price is at most the coin balance.
    void UpdateCarBuyablePossibility();
    bool AbilityToBuyCar() const;
    // The price of the stored car level from its initial cost and purchase count, shown.
    void UpdateCarCostAfterBuying();
    // Buys the button's car into free-slot position `slot` (a random free slot when the
    // position is outside the list). A full lot shows "No More Empty Parking"; coins short of the
    // price change nothing (a stale button, the tour); in the main game the big sale may take the
    // purchase over. Otherwise the price is paid, counted, and the car placed.
    void BuyCar(int slot);
};
