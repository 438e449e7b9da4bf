#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_glory_ranking.h"
#include "core/struct_quest.h"
#include "engine/behaviour.h"

// The achievement quests and the daily quests with their states, the player's glory rank and
// the day of the last daily reset. Rows are addressed by position (their `Id` after load).
//
// Persisted under QuestsStatus and DailyQuestStatus (each a compact JSON array of the rows'
// states as numbers, in row order), CurrentGloryQuest (the rank as a JSON number) and
// LastDailyTime (a day number). The event scene uses the same keys for its own tables.
class QuestRepository : public engine::Behaviour {
  public:
    static inline QuestRepository* ins = nullptr;

    std::vector<STRUCT_quest> Quests;
    std::vector<STRUCT_quest> DailyQuest;
    // Table paths, set in the scene before the object wakes.
    std::string questAssetsUrl = "Jsons/REPO_quests";
    std::string dailyQuestAssetsUrl = "Jsons/REPO_dailyQuests";
    int lastDailyTime = 0;  // day number of the last daily reset
    ENUM_gloryRanking CurrentGloryQuest = ENUM_gloryRanking::i_5000;

    struct Links {
        // The quest page shows a follow-up quest as its new first row.
        std::function<void(int position)> addItemToQuest;
    };
    Links links;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "QuestRepository"; }

    // Reads both tables (shipped resources in the main game, else the event content, by
    // `gameType` of the CarRepository on the same object). The text names the enumerations'
    // members: an achievement quest's "Status" of "notAvailable", "available" or "completed"
    // is taken and any other (or none) reads as done; a daily quest's "Status" is any member
    // (none: notAvailable); "raceType" a race-type name (another keeps central); "dailyMode"
    // "watchedAds" counts ads and anything else merges. The members' numbers are read too.
    void LoadTables();

    // A copy of achievement row `position`; a position outside the table gives a row with Id -1.
    STRUCT_quest GetQuestById(int position) const;
    void ChangeQuestStatusToAvailable(int position);
    void ChangeQuestStatusToComplateById(int position);
    // Offers the row's follow-up quest on the quest page first, then marks the row done.
    void ChangeQuestStatusToDoneById(int position);
    void ChangeDailyQuestStatusToComplateById(int position);
    void ChangeDailyQuestStatusToDoneById(int position);
    void ChangeDailyQuestStatusToAvailable();
    void SetLastDailyTime();

    // Restores the states, the glory rank and the reset day. On the first start of a later day
    // it resets the merge and watched-ads counters and offers every daily quest again. A stored
    // list that is not JSON is ignored; entries that are not a quest state are skipped one by
    // one; rows past a shorter list keep the table's state, entries past the table are ignored.
    void LoadProgressAndStatus();
    void SaveProgressAndStatus() const;

    // The compact JSON text of the rows' states ("[1,0,2]").
    static std::string StatusListText(const std::vector<STRUCT_quest>& rows);

  private:
    bool checkedRow(const std::vector<STRUCT_quest>& rows, int position,
                    const char* operation) const;
    static int Today();
};
