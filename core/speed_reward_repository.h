#pragma once

#include <string>
#include <vector>

#include "core/struct_speed_reward.h"
#include "engine/behaviour.h"

// The coins in the speed booster's three chests, one row per car level.
class SpeedRewardRepository : public engine::Behaviour {
  public:
    static inline SpeedRewardRepository* ins = nullptr;

    std::vector<STRUCT_speedReward> gift;
    std::string giftAssetsUrl = "Jsons/REPO_speedReward";

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "SpeedRewardRepository"; }

    // Reads the table; the event game takes it from the event content unless the event test
    // switch is on.
    void LoadFromJson();
    // The chests of car level `carIndex` (from 1). A level outside the table is logged and gives
    // the nearest row, or empty chests when there is no table.
    STRUCT_speedReward GetGiftByCarIndex(int carIndex) const;
};
