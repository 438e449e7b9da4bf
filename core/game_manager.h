#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/board_tuning_values.h"
#include "core/enum_race_type.h"
#include "core/manager_steps.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The central manager of both game scenes. It loads every manager's persisted state in a fixed
// order when the scene starts, saves it every 60 s of game time and at pause and quit, reloads
// part of it on resume, schedules the two reminders, switches scenes, pays the diamond rewards
// that the server forces on the player, and carries a few tuning values of the board. It holds no
// player data of its own: each manager reads and writes its own keys.
// The board tuning (xOffset, yOffset, the DistanceTollerance reaches, ParkingYOffeset) is made of
// fields of the game manager, through BoardTuningValues.
class GameManager : public engine::Behaviour, public BoardTuningValues {
  public:
    static inline GameManager* ins = nullptr;
    // Which kind of scene runs; the event game reads and writes the "_e" twins of its keys.
    static inline ENUM_raceType enumRaceType = ENUM_raceType::central;

    static constexpr int kTargetFrameRate = 40;
    static constexpr double kSaveInterval = 60;  // seconds of game time
    static constexpr double kForceRewardFirstWait = 5;
    static constexpr double kForceRewardInterval = 60;
    static constexpr int kOfflineReminderMinutes = 120;
    static constexpr int kMemberOfflineReminderMinutes = 1440;

    // True from creation until the latest start step clears it; racing cars made meanwhile start
    // at a random point of the lap.
    bool isRunnningGame = true;
    // True until the first late start step; the daily window can open at start-up only.
    bool isFirstTimeDailyReward = true;
    // Start-up did not open the daily window; the player-info reply then ends the splash's wait.
    bool MustLoadOutsideDaily = false;
    float quadCoopterBladeSpeed = 0.01f;
    // False once the store was emptied on purpose (the second clock warning): the quit must not
    // write the old state back.
    bool saveOnQuit = true;

    // The load, save and resume lists this instance runs; copies of the fixed lists, so that a
    // test can put probes in.
    std::vector<ManagerSteps::Step> startupLoads = ManagerSteps::StartupLoads();
    std::vector<ManagerSteps::Step> saves = ManagerSteps::Saves();
    std::vector<ManagerSteps::Step> resumeLoads = ManagerSteps::ResumeLoads();

    // Calls into the pages that the forced-reward payment needs. Until the pages exist they stay
    // empty: no page counts as open, and a reward cannot be paid (it stays queued).
    struct PageLinks {
        // TouchController::AllPagesDeactive.
        std::function<bool()> allPagesDeactive;
        // Opens the reward popup for that many diamonds; `paid` is called once the popup has
        // credited them (CongratulatonManeger::ShowRewards with the amount and 0 days).
        std::function<void(int diamonds, std::function<void()> paid)> showRewards;
    };
    PageLinks pages;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Saves the 21 managers in the save list's order. Not guarded: an exception in one save stops
    // the rest of that save (each save is durable on its own). A manager whose last load threw is
    // not saved (logged once) until one of its loads succeeds: its values are not the player's.
    void SaveToPrefab();
    // False while the last load of that class ("CoinManager") threw.
    bool IsLoaded(const std::string& className) const;
    void ReturnToMain();
    // Timed routine: save, loading page, 2 s of real time, then "mainScene" in the background.
    engine::Routine LoadToMain();
    // Loads the active scene again at once, with no save (the caller has just written the store).
    void LoadMainScene();
    void RestartGame();
    void ManualExitGame();
    void QuitGame();
    void LoadEventScene();
    void LoadSceneEvent();

    // True when appVersion is lower than lastVersion over their first three dot-separated parts.
    // Equal texts, and texts that do not have three parts each a 16-bit signed number, give false.
    static bool VersionForcedUpdate(const std::string& appVersion, const std::string& lastVersion);
    // The daily-reward decision of start-up; shows the daily-reward badge when it answers true.
    bool ShowDailyInStartup();
    // True when a daily reward can be claimed now. A stored calendar that does not parse gives
    // false.
    bool HasReward();
    // Cancels every notification and schedules the offline reminder (1440 min for members, else
    // 120) and, when at least 2 minutes are due, the daily-reward reminder.
    void SendOfflineNotification();

    engine::Routine ForceRewardHandler();
    engine::Routine GiveForceReward(int rewardDiamonds);
    engine::Routine SaveDataPeriocdically();
    engine::Routine LateStart();
    engine::Routine VeryLateStart();
    engine::Routine SaveGameData();

  private:
    void RunStartupLoads();
    void RunResumeLoads();
    // Runs one load entry and records whether its manager holds the stored state afterwards; a
    // throw is passed on.
    void RunLoad(const ManagerSteps::Step& step);
    void ReportForceReward();
    void CancelAllNotifications();
    void OnStartupUserName(bool restored);
    // The next daily claim: the stored claim time plus the claim interval, as a Unix time stamp.
    double NextDailyClaim() const;
    bool TimeIsCorrect() const;

    bool playerInfoRequested_ = false;
    // Classes whose last load threw, and those of them whose skipped save has been logged.
    std::set<std::string> notLoaded_;
    std::set<std::string> skipLogged_;
    // A reported forced reward waits for its popup; no further report until it is paid.
    bool forceRewardPaying_ = false;
    std::size_t forceRewardPosition_ = 0;
    // Reports sent, and the last report whose answer can still pay: a success pays once, and
    // answers to reports sent before it (the same piece, unanswered in time) pay nothing.
    long forceRewardReports_ = 0;
    long forceRewardSettled_ = 0;
};
