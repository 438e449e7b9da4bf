#pragma once

#include <array>
#include <string>

#include "boosters/enum_booster_reward_state.h"
#include "engine/behaviour.h"

// The three speed chests of the booster window: when each was last claimed and its state. A
// chest is offered (available), fills while the window shows enough booster time (complate), is
// claimed for coins by the best car's row (notAvailable) and is offered again 12 hours after its
// claim.
class SpeedRewardManager : public engine::Behaviour {
  public:
    static inline SpeedRewardManager* ins = nullptr;
    static constexpr int kChests = 3;

    // Seconds from a claim until the chest is offered again.
    long long speedRewardInterval = 43200;
    // Claim time of each chest in seconds since 0001-01-01 UTC by the device clock; 0 before the
    // first claim.
    std::array<long long, kChests> lastShowRewardTime{0, 0, 0};
    std::array<ENUM_boosterRewardState, kChests> itemState{ENUM_boosterRewardState::notAvailable,
                                                           ENUM_boosterRewardState::notAvailable,
                                                           ENUM_boosterRewardState::notAvailable};
    // The share of the 1800 s bar above which each chest is full.
    std::array<float, kChests> rewardMargin{0.17f, 0.5f, 0.85f};

    std::string className() const override { return "SpeedRewardManager"; }
    void Awake() override;
    void OnDestroy() override;

    // The chest's state after the 12-hour check: a claimed chest whose interval has passed is
    // offered again. An index outside 0..2 is logged and answers notAvailable.
    ENUM_boosterRewardState ShouldShowItem(int index);
    float GetRewardMargin(int index) const;
    void ChangeItemState(ENUM_boosterRewardState state, int index);
    // The coins of chest `index` in the row of the best unlocked car.
    double GetGift(int index) const;
    // Claims chest `index`: opens the reward popup with its coins (the popup's confirm pays
    // them) and marks it claimed now. Without a popup in the scene nothing is claimed: the chest
    // stays full. Returns whether it was claimed.
    bool RewardButton(int index);
    void UpdateLastShowTime(int index);

    // Reads both arrays of the running scene kind: absent times stay 0, absent states are all
    // available. A stored array that is not three integers (or holds a state outside the
    // enumeration) counts as absent and is logged.
    void LoadLastShowTime();
    void SaveLastShowTime();

  private:
    bool ValidIndex(int index) const;
};
