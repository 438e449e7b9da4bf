#pragma once

#include <string>

#include "boosters/enum_wrap_state.h"
#include "engine/behaviour.h"

namespace engine {
class Text;
}  // namespace engine

// The time-warp tab: three warps of 4, 24 and 48 hours of race income, bought with diamonds.
// The prices shown are taken whenever the tab shows; the coins paid are taken at the reward
// popup's confirm, so the two may differ when the income moved in between.
class BoostManager : public engine::Behaviour {
  public:
    static constexpr int kFourHourPrice = 45;
    static constexpr int kOneDayPrice = 225;
    static constexpr int kTwoDayPrice = 400;

    engine::Text* FourDayCostTxt = nullptr;  // the 4-hour warp, whatever its name says
    engine::Text* OneDayCostTxt = nullptr;
    engine::Text* TwoDayCostTxt = nullptr;

    void OnEnable() override;

    // The buy buttons of the 4-hour, 24-hour and 48-hour warp.
    void FourDayWrap();
    void OneDayWrap();
    void TwoDayWrap();

    void UpdateCosts(const std::string& fourDayCost, const std::string& oneDayCost,
                     const std::string& twoDayCost);
    // The coins of each warp at the current income, without the earnings booster's factor.
    void RefreshCosts();

  private:
    void Buy(int price, const char* event, ENUM_wrapState warp, const engine::Text* cost);
};
