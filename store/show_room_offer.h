#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "store/car_exhibition_result.h"

namespace engine {
class GameObject;
}

// The sale-car pop-up: one car of the show room well above the highest unlocked one, at a
// discount. It survives scene loads.
class ShowRoomOffer : public engine::Behaviour {
  public:
    static inline ShowRoomOffer* ins = nullptr;

    engine::GameObject* showOfferSalesObj = nullptr;
    std::vector<CarExhibitionResult> carexibitionModel;
    // Offered cars lie more than this many levels above the highest unlocked car.
    int minimuCarThreshold = 5;
    int discount = 0;  // percent
    int car_Level_Id = 0;
    float oldPrice = 0;
    float newPrice = 0;
    std::string skuString;
    bool IsLoaded = false;

    void Awake() override;
    void OnDestroy() override;

    // On its first call takes the show room's list; then offers one car drawn uniformly at random
    // among those above the highest unlocked car + minimuCarThreshold, or nothing when none is.
    // The pop-up shows once the unlocked-car page is closed.
    void SetPreDetailsToCall();

  private:
    static constexpr double kPageWaitSeconds = 0.1;

    void SetDetails(const CarExhibitionResult& row);
    engine::Routine ShowWhenPageFree();
    static bool UnlockedCarPageShown();
};
