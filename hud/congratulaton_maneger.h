#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "boosters/enum_booster_reward.h"
#include "boosters/enum_lucky_bonus.h"
#include "boosters/enum_other_shop_item_type.h"
#include "boosters/enum_wrap_state.h"
#include "boosters/reward_box_manager.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "hud/enum_congratulaton_state.h"
#include "hud/enum_quest_prize_type.h"
#include "hud/enum_shop_reward_type.h"

namespace engine {
class GameObject;
}
class CongratulatonGuiManager;

// The reward popup through which most features pay: an opening shows the prize, shuts the board
// gate and stores what to pay; the confirm button pays, opens the gate and hides the page. The
// popup writes the gate itself rather than going through the switchboard.
//
// Openings queue: one that comes while the page shows (or while others wait) opens once the page
// before it has closed, in the order they came, so that every reward is shown and paid. The
// upgrade purchase's opening also waits for the shop window. The kind's fields are set when an
// opening shows and keep their values after the popup closes.
class CongratulatonManeger : public engine::Behaviour {
  public:
    static inline CongratulatonManeger* ins = nullptr;

    static constexpr int kTourRewardDiamonds = 3;
    static constexpr int kCrossRewardDiamonds = 20;
    static constexpr int kLuckyDiamonds = 20;
    static constexpr int kLuckyBoxes = 4;
    static constexpr int kLuckyEarningSeconds = 100;
    static constexpr int kBoxEarningSeconds = 600;
    static constexpr float kBoxWarpHours = 0.5f;
    static constexpr int kFreeCarBelowHighest = 2;  // the reward box's car: highest car - 2
    static constexpr int kFreeCarLabel = 8;
    static constexpr int kEarningLabel = 1;
    static constexpr double kRewardsGapSeconds = 2.5;  // ShowRewards: diamonds, then the warp
    static constexpr const char* kAdEvent = "Booster_x2_by_Ads";
    static constexpr const char* kAdParameter = "Ads_Callback";

    engine::GameObject* congratulatonPage = nullptr;
    ::CongratulatonGuiManager* CongratulatonGuiManager = nullptr;

    ENUM_wrapState _enumWrapState = ENUM_wrapState::_4h;
    ENUM_questPrizeType _enumQuestBonus = ENUM_questPrizeType::diamond;
    ENUM_congratulatonState _enumCongratulatonState = ENUM_congratulatonState::none;
    ENUM_shopRewardType _enumShopRewardType = ENUM_shopRewardType::TimeWrap;
    ENUM_boosterReward _enumBoosterReward = ENUM_boosterReward::freeDelivery;
    int shopCount = 0;
    int questPrize = 0;
    double coinValue = 0;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // Notices a page that something else hid, so that the openings behind it go on.
    void Update() override;
    std::string className() const override { return "CongratulatonManeger"; }

    // The openings, one per kind.
    void SetCongratulatonEvent(ENUM_luckyBonus enumLuckyBonus);
    // The tour's reward (the `_3Diamond` lucky view). Its confirm pays the tour's 3 diamonds,
    // and only this popup does; the mark goes with its confirm.
    void SetTourRewardCongratulatonEvent();
    void SetWrapCongratulatonEvent(ENUM_wrapState enumWrapState, const std::string& coin);
    void SetQuestCongratuatonEvent(ENUM_questPrizeType enumQuestBonus, int prize);
    // `paid` runs once the confirm has credited the reward.
    void SetShopCongratuatonEvent(ENUM_shopRewardType enumShopRewardType, int count,
                                  std::function<void()> paid = {});
    void SetSpeedBoosterRewardCongratuatonEvent(ENUM_boosterReward enumBoosterReward, double coin);
    void FirstCrossCongratulation();
    void SecondCrossCongratulation();
    void SetRewardBoxCongratulationEvent(RewardBoxManager::EnumRewardBoxType rewardBoxType);
    // Shows once neither the popup nor the shop window is up: "{0} earnings Increase {1}%" or
    // "All {0} {1}% off", {0} "Cars" in the main game and "Planes" in the event game.
    void SetOtherShopCongratonEvent(ENUM_OtherShopItemType itemType, const std::string& icon,
                                    int percent);
    // Started by the caller: the diamonds' popup (with `paid` at its confirm), and 2.5 s of game
    // time after it has closed, the popup of `times` days of warp coins.
    engine::Routine ShowRewards(int diamonds, int times, std::function<void()> paid = {});

    // The two pay buttons and the tap-to-close label's lower place.
    void ConfrimButton();
    void ConfirmAdsButton();
    void TapToCloseGoLower();

    bool PageShown() const;
    // Openings waiting behind the one shown.
    int WaitingCount() const { return static_cast<int>(waiting_.size()); }

  private:
    struct Progress {
        bool shown = false;
        bool closed = false;
    };
    struct Opening {
        Opening() = default;
        explicit Opening(std::function<void()> fill, std::function<void()> paid = {},
                         bool tourReward = false)
            : fill(std::move(fill)), paid(std::move(paid)), tourReward(tourReward) {}
        std::function<void()> fill;  // stores the kind and fills the view
        std::function<void()> paid;
        bool tourReward = false;
        std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    };

    std::shared_ptr<Progress> Open(Opening opening);
    std::shared_ptr<Progress> OpenShopReward(ENUM_shopRewardType type, int count,
                                             std::function<void()> paid);
    void Show(Opening opening);
    engine::Routine OpenInTurn();
    engine::Routine OpenAfterShop(Opening opening);
    void Close();
    void GiveReward();

    std::deque<Opening> waiting_;
    Opening current_;
    long shownCount_ = 0;  // openings shown so far; tells an ad answer which popup it is for
    bool openingInTurn_ = false;
};
