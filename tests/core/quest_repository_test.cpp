/*
 * Checks how the quest repository gets its rows and their states over several scene starts.
 * Spawning the repository reads the two JSON tables; LoadProgressAndStatus then lays the stored
 * states over them, and SaveProgressAndStatus writes them back to the store. The tests simulate a
 * restart by destroying the repository and spawning a new one while the store, clock and counters
 * of the same test world carry on. The last test moves the clock past local midnight to see the
 * daily quests start again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/quest_repository.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "gameplay/car_counter.h"
#include "store/ads_counter.h"
#include "tests/support/test_world.h"

namespace {

using S = ENUM_questStatus;

// States and race types written as the table text may hold them: by name, misspelt, missing,
// and as the enumerations' numbers.
constexpr const char* kQuests = R"([
  {"Id": 9, "Title": "a", "Status": "available", "RequireCarIndex": 2, "raceType": "space",
   "nextQuest": 2},
  {"Title": "b", "Status": "done"},
  {"Title": "c", "Status": "complted"},
  {"Title": "d"},
  {"Title": "e", "Status": "notAvailable", "raceType": "moon"},
  {"Title": "f", "Status": "completed", "raceType": "thunder"},
  {"Title": "g", "Status": 2, "raceType": 1}
])";
// The third row differs from the first mode's name only in its capital letter and so falls back to
// drovalen, while the number 0 in the last row reads as watchedAds.
constexpr const char* kDaily = R"([
  {"Title": "ads", "Status": "available", "dailyMode": "watchedAds"},
  {"Title": "merge", "Status": "available", "dailyMode": "drovalen"},
  {"Title": "case", "Status": 1, "dailyMode": "WatchedAds"},
  {"Title": "none", "Status": "available", "dailyMode": 0}
])";

class QuestRepositoryTest : public testing::Test {
  protected:
    void SetUp() override {
        GameManager::enumRaceType = ENUM_raceType::central;
        UplayerPrefs::Configure(*tw.settings);
        // The tables have to be in place before a repository is spawned, since its rows are
        // already filled when spawn returns.
        tw.resources->putText("Jsons/REPO_quests", kQuests);
        tw.resources->putText("Jsons/REPO_dailyQuests", kDaily);
    }

    // A fresh repository, as a scene start makes it, with the stored state restored.
    QuestRepository* startScene() {
        // The old repository is destroyed and a frame is run before the new one is spawned, so a
        // pointer from an earlier call must not be used after this.
        if (QuestRepository::ins != nullptr) {
            tw.world.destroy(&QuestRepository::ins->gameObject());
            tw.stepFrames(1);
        }
        auto* repo = tw.spawn<QuestRepository>("Quests", nullptr);
        // Without this call the repository shows just the table's states, which is what the first
        // test relies on.
        repo->LoadProgressAndStatus();
        return repo;
    }

    // Copies the states out, so that a whole table compares at once and the result stays valid
    // after its repository is destroyed.
    static std::vector<S> statuses(const std::vector<STRUCT_quest>& rows) {
        std::vector<S> out;
        for (const auto& row : rows) out.push_back(row.Status);
        return out;
    }

    TestWorld tw;
};

TEST_F(QuestRepositoryTest, TableTextsReadByNameWithDoneForAnythingElse) {
    QuestRepository* repo = tw.spawn<QuestRepository>("Quests", nullptr);
    ASSERT_EQ(repo->Quests.size(), 7u);
    // In order: a name, a name, a misspelt name, no state at all, two more names, and the number
    // 2, which is completed. The misspelt and the missing state both become done.
    EXPECT_EQ(statuses(repo->Quests),
              (std::vector<S>{S::available, S::done, S::done, S::done, S::notAvailable,
                              S::completed, S::completed}));
    // A missing race type and the unknown "moon" both become central; the number 1 in the last row
    // is space.
    const ENUM_raceType races[] = {ENUM_raceType::space,   ENUM_raceType::central,
                                   ENUM_raceType::central, ENUM_raceType::central,
                                   ENUM_raceType::central, ENUM_raceType::thunder,
                                   ENUM_raceType::space};
    for (int k = 0; k < 7; ++k) {
        // The id is the row's position: the first row's text says 9 and still gets 0.
        EXPECT_EQ(repo->Quests[k].Id, k);
        EXPECT_EQ(repo->Quests[k].raceType, races[k]) << k;
    }
    EXPECT_EQ(repo->Quests[0].RequireCarIndex, 2);
    EXPECT_EQ(repo->Quests[0].nextQuest, 2);

    ASSERT_EQ(repo->DailyQuest.size(), 4u);
    const ENUM_dailyMode modes[] = {ENUM_dailyMode::watchedAds, ENUM_dailyMode::drovalen,
                                    ENUM_dailyMode::drovalen, ENUM_dailyMode::watchedAds};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(repo->DailyQuest[k].Id, k);
        EXPECT_EQ(repo->DailyQuest[k].dailyMode, modes[k]) << k;
        EXPECT_EQ(repo->DailyQuest[k].Status, S::available) << k;
    }
    EXPECT_EQ(repo->CurrentGloryQuest, ENUM_gloryRanking::i_5000);
}

TEST_F(QuestRepositoryTest, StoredStatesAreTakenEntryByEntryWhereTheyAreStates) {
    // The states the table text gives by itself, expected wherever the stored text is not a list
    // or is an empty one.
    const std::vector<S> table{S::available,    S::done,      S::done,     S::done,
                               S::notAvailable, S::completed, S::completed};
    const struct {
        const char* stored;
        std::vector<S> expected;
    } cases[] = {
        {"[0,1,2,3,0,1,2]",
         {S::notAvailable, S::available, S::completed, S::done, S::notAvailable, S::available,
          S::completed}},
        // A shorter list leaves the rest as the table has them; a longer one stops at its end.
        {"[3]", {S::done, S::done, S::done, S::done, S::notAvailable, S::completed, S::completed}},
        {"[1,1,1,1,1,1,1,1,1,1]", std::vector<S>(7, S::available)},
        // Entries that are not states keep their row's state; the others still count.
        {"[1,7,-1,\"2\",2.5,null,3]",
         {S::available, S::done, S::done, S::done, S::notAvailable, S::completed, S::done}},
        // Not a list at all: the table's states.
        {"not json", table},
        {"{\"0\": 1}", table},
        {"", table},
        {"[]", table},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the restart, because the text is read while the new repository loads.
        UplayerPrefs::SetString(ENUM_prefsKeys::QuestsStatus, c.stored);
        EXPECT_EQ(statuses(startScene()->Quests), c.expected);
    }
    EXPECT_TRUE(engine::Log::contains("is not a list of quest states"));
    // Comes from the mixed list, whose second entry, 7, is not a state; entries are counted from
    // 0.
    EXPECT_TRUE(engine::Log::contains("entry 1 is not a quest state"));
}

TEST_F(QuestRepositoryTest, SavedStatesGloryAndResetDayComeBackAtTheNextStart) {
    QuestRepository* repo = startScene();
    // The table starts as [1,3,3,3,0,2,2] in numbers. Completing 4 turns its 0 into 2, finishing 0
    // turns its 1 into 3 and also sets quest 2 to 1, and offering 1 turns its 3 into 1, giving the
    // [3,1,1,3,2,2,2] expected below.
    repo->ChangeQuestStatusToComplateById(4);
    repo->ChangeQuestStatusToDoneById(0);
    repo->ChangeQuestStatusToAvailable(1);
    repo->ChangeDailyQuestStatusToComplateById(1);
    repo->ChangeDailyQuestStatusToDoneById(3);
    // Positions outside the tables change nothing.
    repo->ChangeQuestStatusToDoneById(7);
    repo->ChangeDailyQuestStatusToDoneById(-1);
    // An id outside the table gives a quest whose Id is -1 rather than an error; the 9 written in
    // the first row's text does not find that row.
    EXPECT_EQ(repo->GetQuestById(9).Id, -1);
    EXPECT_EQ(repo->GetQuestById(5).Title, "f");
    repo->CurrentGloryQuest = ENUM_gloryRanking::i_50;
    repo->SaveProgressAndStatus();
    // Quest 0 done offers its follow-up, quest 2.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::QuestsStatus), "[3,1,1,3,2,2,2]");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::DailyQuestStatus), "[1,2,1,3]");
    // The rank is stored as its number in text form.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::CurrentGloryQuest), "50");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LastDailyTime), TimeManager::Today());

    // Taken before the restart, which destroys this repository.
    const std::vector<S> saved = statuses(repo->Quests);
    QuestRepository* next = startScene();
    EXPECT_EQ(statuses(next->Quests), saved);
    EXPECT_EQ(statuses(next->DailyQuest),
              (std::vector<S>{S::available, S::completed, S::available, S::done}));
    EXPECT_EQ(next->CurrentGloryQuest, ENUM_gloryRanking::i_50);
}

// With nothing stored, the reset day is today and the rank is i_5000; a stored rank that is not a
// number gives the same rank and a log line.
TEST_F(QuestRepositoryTest, AFirstStartTakesTodayAndTheTopGloryRank) {
    QuestRepository* repo = startScene();
    EXPECT_EQ(repo->lastDailyTime, TimeManager::Today());
    EXPECT_EQ(repo->CurrentGloryQuest, ENUM_gloryRanking::i_5000);
    UplayerPrefs::SetString(ENUM_prefsKeys::CurrentGloryQuest, "rank");
    EXPECT_EQ(startScene()->CurrentGloryQuest, ENUM_gloryRanking::i_5000);
    EXPECT_TRUE(engine::Log::contains("stored CurrentGloryQuest (4 bytes \"rank\") is not a rank"));
}

TEST_F(QuestRepositoryTest, TheFirstStartOfALaterLocalDayOffersTheDailyQuestsAgain) {
    auto* ads = tw.spawn<AdsCounter>("Ads", nullptr);
    auto* counter = tw.spawn<CarCounter>("Counter", nullptr);
    // 23:30 local time (UTC + 2).
    tw.clock->setUtcOffset(2 * 3600);
    // Subtracting the remainder gives midnight UTC, and 21 h 30 min later is 23:30 at UTC + 2. The
    // two steps of 20 minutes below reach 23:50 and then 00:10 local time, which is still 22:10
    // UTC on the same date.
    tw.clock->setUnix(1'700'000'000 - (1'700'000'000 % 86400) + 21 * 3600 + 1800);
    const int today = TimeManager::Today();

    QuestRepository* repo = startScene();
    repo->ChangeDailyQuestStatusToDoneById(0);
    repo->ChangeDailyQuestStatusToComplateById(1);
    repo->SaveProgressAndStatus();
    // Set after saving and kept outside the repository, so just the daily reset can bring these
    // counts back to 0 at a restart.
    ads->watchedAds = 4;
    counter->drovalen = 9;

    // Later the same day nothing is reset.
    tw.clock->advance(20 * 60);
    repo = startScene();
    EXPECT_EQ(repo->lastDailyTime, today);
    EXPECT_EQ(repo->DailyQuest[0].Status, S::done);
    EXPECT_EQ(ads->watchedAds, 4);
    EXPECT_EQ(counter->drovalen, 9);

    // Past local midnight: a new day even though the UTC date is the same.
    tw.clock->advance(20 * 60);
    ASSERT_EQ(TimeManager::Today(), today + 1);
    repo = startScene();
    EXPECT_EQ(repo->lastDailyTime, today + 1);
    // The stored states were done for quest 0 and completed for quest 1; on the new day all four
    // are available.
    EXPECT_EQ(statuses(repo->DailyQuest), std::vector<S>(4, S::available));
    EXPECT_EQ(ads->watchedAds, 0);
    EXPECT_EQ(counter->drovalen, 0);  // the daily merge quest counts from 0 again
    // Achievement quests are not daily.
    EXPECT_EQ(repo->Quests[1].Status, S::done);
}

}  // namespace
