#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "boosters/dail_reward_result.h"
#include "core/struct_time_element.h"
#include "engine/behaviour.h"
#include "engine/device_clock.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

class DailyRewardDayRow;
class DailyRewardItem;
struct DailyRewardsUtilities;

// The daily-reward calendar: one entry claimable per claim interval by network time, shown in
// weeks of six small rows and a seventh-day row. The list comes from the game server, falls back
// to the shipped table and is cached in the preferences. Main game only.
class DailyRewardsManager : public engine::Behaviour {
  public:
    static inline DailyRewardsManager* instance = nullptr;

    static constexpr const char* kShippedTable = "Jsons/REPO_dailyRewards";
    static constexpr const char* kTooEarly =
        "You are not allowed to claim this reward yet! Try again later!";
    static constexpr int kDaysPerWeek = 7;
    static constexpr int kRewardTypes = 8;
    // The label icon of each reward type, by type - 1.
    static constexpr std::array<int, kRewardTypes> kLabelIcons{1, 0, 3, 7, 8, 6, 4, 5};

    // The calendar in use; none until one was loaded in this scene.
    std::optional<DailRewardResult> dailRewardResult;
    // The stored position when the rows were built.
    int latestDailyReward = 0;
    // Template paths of a week block; its holder, the page's scroll view and the failure note.
    std::string rewardWeekItem;
    engine::GameObject* gameInfoFailedGo = nullptr;
    engine::GameObject* rewardWeekParent = nullptr;
    engine::ScrollRect* parentScroll = nullptr;
    // By reward type - 1; the mark of a taken entry.
    std::array<std::string, kRewardTypes> spriteOfDailyRewardTypes;
    std::array<std::string, kRewardTypes> description;
    std::string spriteDailyRewardStatus;

    std::string timeCount;
    STRUCT_timeElement remainingTime;
    std::vector<DailyRewardItem*> listOfWeekItem;
    std::vector<DailyRewardDayRow*> listOfElement;
    std::vector<int> rowIndex;
    // Labels one claim still paces; the label chain reads and counts it down.
    int sevethDayCount = 3;

    float valueToSnap = 0;
    int indexToSnap = 0;
    float scrollSpeed = 1.0f;
    float yOffset = 100.0f;
    bool snappedBefore = false;

    // Set again at every scene start; the tour clears it right before it opens the window.
    static inline bool FirstTime = true;
    // The start-up decision about the daily-reward window has been taken; the loading overlay
    // waits for it.
    static inline bool dailyStartupHandled = false;
    // The rows were built at least once in this scene.
    bool resultUILoeded = false;
    // A server reply (good or carrying an error) was taken in this scene.
    bool resultDataLoaded = false;
    // The cached list text.
    std::string dailyRewardsListData;

    std::string className() const override { return "DailyRewardsManager"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Each opening of the page and after each claim: the loading page until the rows exist,
    // then the opening routine.
    void EnableDailyReward();
    // Caches the list and builds the page from it.
    void SetDailyRewardListUI(const DailRewardResult& rewards);
    // The claim of calendar day dailyValue (the stored position + 1), refused before the claim
    // interval has passed by network time.
    void OnClickedClaime(int dailyValue);
    // Pays the rewards of day `day` (from 1) in list order and moves the calendar on.
    void AddDataValueToGame(int day);
    // Whole seconds since 1970-01-01 UTC.
    static long long UnixTimestamp(engine::DeviceClock::TimePoint time);
    // The next opening starts the calendar over at its first entry.
    static void ResetDailyRewardLocalData();
    // The entries the page shows: whole weeks only.
    int ShownEntries() const;

    // What the list request hands back: no reply, an error reply or a good one.
    void TakeDailyRewardList(const DailyRewardsUtilities* reply);

  private:
    engine::Routine DailyRewardCall();
    engine::Routine InitalDailyRewardPage();
    void CreateElementOfDaily();
    void ClearPage();
    void FillRow(int i);
    void SetSixthDayRewardButton(int i);
    void SeventhDayDailyRewardButton(int i);
    void BuildRowState(int i, bool seventhDay);
    // Builds row i again once its time is up; returns whether it did.
    bool CheckEnableClaimButton(int i);
    engine::Routine SetTimerText(int i);
    void SnapToValue(int index, int total);
    engine::Routine _SnapToValue();
    std::string GetQuantity(int i, int j = 0) const;
    std::string SetDescription(int i, int j = 0) const;
    // Quantity and description of reward j of row i's entry; empty without such a reward.
    std::string RewardText(int i, int j) const;
    std::string SpriteOf(int i, int j) const;
    const ResulRewards* RewardAt(int i, int j) const;
    void GrantReward(const ResulRewards& reward);
    void UseShippedTable();
    void DropCache(const char* why);

    engine::RoutineHandle snapRoutine_;
};
