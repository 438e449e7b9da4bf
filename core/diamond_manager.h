#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The diamond balance, one for the main game and the event game alike, and the membership's
// ten daily diamonds.
class DiamondManager : public engine::Behaviour {
  public:
    static inline DiamondManager* ins = nullptr;

    static constexpr int kMemberDailyDiamonds = 10;
    static constexpr double kCollectWaitSeconds = 0.5;  // game seconds

    static inline double quantity = 0;
    // Day number (TimeManager::Today) of the last member diamonds; 0 or less: none due, because
    // the player is no member or the membership ended.
    int lastGetDiamondTime = 0;

    struct Links {
        // GameHudController::SetDiamondQuantityText with the balance's text.
        std::function<void(const std::string&)> setDiamondQuantityText;
        // HudEvenetHandler::OpenDiamondShop; true: opened by another feature.
        std::function<void(bool byOtherPage)> openDiamondShop;
        // The splash page is still shown (the collect effect waits for it).
        std::function<bool()> splashShown;
        // ParticleManager::CollectDiamonds.
        std::function<void()> collectDiamonds;
    };
    Links links;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "DiamondManager"; }

    // A negative amount is ignored; otherwise logs "Diamond" / "Add" with the whole amount.
    void Add(double amount);
    // Pays `amount` and answers true, logging "Diamond" / "Reduce". More than the balance opens
    // the diamond shop as opened by another feature, changes nothing and answers false: the
    // caller must not grant then.
    [[nodiscard]] bool Reduce(double amount);
    // Add, then the collect effect once the splash page is gone.
    void AddFreeDiamond(int amount);
    // Once a day at start-up, for a member whose membership has time left: ten diamonds when
    // today is later than the stored day. The record is LastTime, written by the next save.
    void AddDailyDiamond();
    // Today becomes the last day of member diamonds (a membership has started).
    void SetLastDiamondTime();

    // The diamonds (absent reads 0) and the day of the last member diamonds (absent reads -1),
    // so that a save before AddDailyDiamond writes back the record it found.
    void LoadDiamondQuantity();
    void SaveDiamondQuantity();

  private:
    engine::Routine CollectDiamondsAfterSplash();
};
