#pragma once

#include <functional>
#include <string>

#include "core/struct_time_element.h"
#include "engine/behaviour.h"
#include "engine/device_clock.h"
#include "engine/routine.h"

class OfflineEarningManager;

// The game's clocks, and the coins earned while the game was closed.
//
// Clocks, all read from the world's device clock except the countdowns:
//   game seconds  whole seconds since 2010-01-01 00:00 UTC (the save stamps)
//   day number    whole days since 2010-01-01 by the device's local date (daily resets)
//   tick seconds  whole seconds since 0001-01-01 00:00 UTC (last-shown times of offers)
//   countdowns    Unix time stamps against the network clock (NTPDate)
// The clock readers are static: they work without an instance, from the current world. A world
// without a device clock logs and reads as 1970-01-01 00:00 UTC.
//
// The offline earnings are computed at every scene start and resume from the stamp and income
// of the last save: paid at once after a short pause, else offered in the offline-earnings
// window. The time away is measured on the device clock, as an absolute difference (a clock set
// back still counts), capped at 2 h (24 h for members).
class TimeManager : public engine::Behaviour {
  public:
    static inline TimeManager* ins = nullptr;

    static constexpr int kCapSeconds = 7200;
    static constexpr int kMemberCapSeconds = 86400;
    static constexpr int kMinAwaySeconds = 6;           // less pays nothing
    static constexpr int kPayAtOnceSeconds = 300;       // a shorter pause pays without the window
    static constexpr float kOfflinePercentStep = 2.5f;  // percent per offline-upgrade level
    static constexpr float kMemberBonus = 0.2f;
    static constexpr int kTokenRefreshDays = 8;
    static constexpr double kWindowWaitSeconds = 0.1;  // game seconds

    // 2010-01-01 00:00:00 UTC, the origin of the game seconds.
    const engine::DeviceClock::TimePoint epochStart;
    // The last measured time away in seconds, after the cap.
    static inline int absceneSeconds = 0;
    // Income x time away, before the upgrade and the membership.
    double prize = 0;
    // The coins waiting for the window, and whether it plays its coin effect on collecting.
    double savedPrize = 0;
    bool savedParticleShow = false;

    // Calls into the pages and the board, filled by the parts that own them; an empty link is
    // logged as not built yet (and, for the questions, answers false or none).
    struct Links {
        // HudEvenetHandler::openWindow.
        std::function<void(bool)> setOpenWindow;
        // HudEvenetHandler::LockUiGame and UnlockUiGame (the lock background).
        std::function<void()> lockUiGame;
        std::function<void()> unlockUiGame;
        // GameConfig::membershipBeforeOfflineEarning: the membership window comes first.
        std::function<bool()> membershipBeforeOfflineEarning;
        std::function<void()> openMembershipWindow;
        std::function<bool()> membershipWindowShown;
        // The splash page is still shown.
        std::function<bool()> splashShown;
        // HudEvenetHandler::setOfflineAfterDaily: closing the daily window opens the offline one.
        std::function<void()> setOfflineAfterDaily;
        // GameHudManager::offlineEarningManager, the offline-earnings window.
        std::function<OfflineEarningManager*()> offlineEarningManager;
        // EventHandleManager::InactiveMouse.
        std::function<void()> inactiveMouse;
        // BoxManager::MakingStartRandomBox with the time away.
        std::function<void(int)> makingStartRandomBox;
    };
    Links links;

    TimeManager();

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "TimeManager"; }

    // Game seconds now, cut to an integer.
    static int CurrentTime_seconds();
    // Tick seconds now (100-ns ticks since 0001-01-01 divided by 10^7, cut).
    static long long CurrentUTCTimeSeconds();
    // Day number of the device's local date.
    static int Today();
    // The time left until a Unix time stamp by the network clock (device UTC before the first
    // sync or without NTPDate); all zeros once it has passed.
    static STRUCT_timeElement TimeStampToTimeElement(double unixTime);
    // The network clock: NTPDate's date, device UTC before the first sync or without NTPDate.
    static engine::DeviceClock::TimePoint NetworkDate();

    // Game seconds now and the race income (whole-number text) under the running scene's keys.
    void SaveTimeInSecondWhenQuittingAndLatestCoinEstimation();
    // The offline earnings since the last save; isPause: a resume (true) or a scene start. In
    // the main game it also starts the token refresh when the token is 8 or more days old.
    void LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(bool isPause);
    // Timed routine: opens the offline-earnings window with savedPrize once the membership
    // window and the splash page are gone (main game), 0.1 s of game time later.
    engine::Routine OpenOfflineEarning();

  private:
    // The window's offer; without an offline-earnings window linked the coins are paid at once.
    void OfferOfflineEarning(double coins, bool isPause);
    void RefreshTokenIfOld();
};
