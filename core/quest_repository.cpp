/*
 * Holds the quest tables and moves their rows from state to state. Awake fills both lists from the
 * tables, LoadProgressAndStatus lays the stored states, rank and reset day over them, and
 * SaveProgressAndStatus writes the same keys back. That order matters, since LoadTables rebuilds
 * the rows and drops any progress held in memory. Stored states are matched to rows by position
 * alone, so reordering a table would hand old progress to other quests. The status setters change
 * memory only.
 */
#include "core/quest_repository.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "core/stored_text.h"
#include "core/table_loader.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "gameplay/car_counter.h"
#include "store/ads_counter.h"

namespace {

constexpr const char* kClass = "QuestRepository";

using nlohmann::json;

// A quest state written by its member name or number; empty for anything else.
std::optional<ENUM_questStatus> statusByName(const json& row) {
    auto it = row.find("Status");
    if (it == row.end()) return std::nullopt;
    if (it->is_string()) {
        const std::string& name = it->get_ref<const std::string&>();
        if (name == "notAvailable") return ENUM_questStatus::notAvailable;
        if (name == "available") return ENUM_questStatus::available;
        if (name == "completed") return ENUM_questStatus::completed;
        if (name == "done") return ENUM_questStatus::done;
    } else if (it->is_number_integer() && *it >= 0 && *it <= 3) {
        // The range test above keeps the cast within the four states.
        return static_cast<ENUM_questStatus>(it->get<int>());
    }
    return std::nullopt;
}

// Sets the race type written by its member name or number; anything else keeps it.
void readRaceType(const json& row, ENUM_raceType& raceType) {
    auto it = row.find("raceType");
    if (it == row.end()) return;
    // Comparing a JSON value with one of another type is false rather than an error, so a row
    // holding a list or null here simply keeps its race type.
    if (*it == "central" || *it == 0) raceType = ENUM_raceType::central;
    if (*it == "space" || *it == 1) raceType = ENUM_raceType::space;
    if (*it == "thunder" || *it == 2) raceType = ENUM_raceType::thunder;
}

// Row k of the tree, or an empty object when the tree has no such row.
json treeRow(const json& tree, std::size_t k) {
    // The size test has to come first, because indexing a const JSON array past its end is
    // undefined.
    return k < tree.size() && tree[k].is_object() ? tree[k] : json::object();
}

// The table text as a generic tree, for the members the typed read leaves at their defaults.
json tableTree(engine::World& world, const std::string& path, bool fromEventContent) {
    const auto text = TableLoader::loadText(world, path, fromEventContent, kClass);
    if (!text) return json::array();
    // The false argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an array and so ends as the empty list below. The true one lets the text contain
    // comments.
    json tree = json::parse(*text, nullptr, false, true);
    return tree.is_array() ? tree : json::array();
}

// Copies the stored states onto the rows they cover. Absent, not JSON, or not a list: nothing
// changes. An entry that is not a state (0 to 3) leaves its row as it is.
void applyStoredStatuses(std::vector<STRUCT_quest>& rows, ENUM_prefsKeys key) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return;
    const std::string keyName(PrefsKeyName(key));
    const auto parsed = StoredText::ParseJson(keyName, text, kClass);
    if (!parsed) return;
    const auto& list = *parsed;
    if (!list.is_array()) {
        engine::Log::write(kClass, "stored " + keyName + " (" + StoredText::Preview(text) +
                                       ") is not a list of quest states; keeping the table's");
        return;
    }
    // With five rows and a stored [3,1,7], rows 0 and 1 take states 3 and 1, row 2 is logged and
    // keeps its own, and rows 3 and 4 are not touched.
    for (std::size_t k = 0; k < rows.size() && k < list.size(); ++k) {
        const auto& entry = list[k];
        // Compared as long long, so a huge number fails the range test instead of being cut down
        // to an int that happens to fit.
        if (entry.is_number_integer() && entry.get<long long>() >= 0 &&
            entry.get<long long>() <= 3) {
            rows[k].Status = static_cast<ENUM_questStatus>(entry.get<int>());
        } else {
            engine::Log::write(kClass, "stored " + keyName + " entry " + std::to_string(k) +
                                           " is not a quest state; keeping the table's");
        }
    }
}

// The rank a stored text names: one of the ranks' numbers, nothing else.
std::optional<ENUM_gloryRanking> gloryRank(std::string_view text) {
    const std::optional<long long> number = NumberText::Whole(text);
    if (!number) return std::nullopt;
    // The cast happens only for a listed number. A 4 or a 20 is refused, and the caller then stays
    // at 5000.
    for (const int rank : {0, 1, 2, 3, 5, 10, 50, 100, 500, 1000, 5000})
        if (*number == rank) return static_cast<ENUM_gloryRanking>(rank);
    return std::nullopt;
}

}  // namespace

void QuestRepository::Awake() {
    // When the claim fails the tables stay unread, so this object keeps empty lists.
    if (!engine::claimSingleton(ins, this)) return;
    LoadTables();
}

void QuestRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void QuestRepository::LoadTables() {
    // Decided once, so the typed rows and the trees of both tables come from the same source and
    // line up by position.
    const bool fromEventContent = TableLoader::ObjectTablesFromEventContent(gameObject());

    Quests = TableLoader::load<STRUCT_quest>(world(), questAssetsUrl, fromEventContent, kClass);
    const json questTree = tableTree(world(), questAssetsUrl, fromEventContent);
    for (std::size_t k = 0; k < Quests.size(); ++k) {
        STRUCT_quest& quest = Quests[k];
        // The position replaces any Id from the table, because GetQuestById and the setters take
        // positions.
        quest.Id = static_cast<int>(k);
        const json row = treeRow(questTree, k);
        readRaceType(row, quest.raceType);
        // An achievement quest whose state the text does not name as one still to do is done.
        quest.Status = statusByName(row).value_or(ENUM_questStatus::done);
    }

    DailyQuest =
        TableLoader::load<STRUCT_quest>(world(), dailyQuestAssetsUrl, fromEventContent, kClass);
    const json dailyTree = tableTree(world(), dailyQuestAssetsUrl, fromEventContent);
    for (std::size_t k = 0; k < DailyQuest.size(); ++k) {
        STRUCT_quest& quest = DailyQuest[k];
        quest.Id = static_cast<int>(k);
        const json row = treeRow(dailyTree, k);
        readRaceType(row, quest.raceType);
        // A daily row without a readable state stays closed until the daily reset offers it.
        quest.Status = statusByName(row).value_or(ENUM_questStatus::notAvailable);
        auto mode = row.find("dailyMode");
        const bool ads = mode != row.end() && (*mode == "watchedAds" || *mode == 0);
        quest.dailyMode = ads ? ENUM_dailyMode::watchedAds : ENUM_dailyMode::drovalen;
    }
}

bool QuestRepository::checkedRow(const std::vector<STRUCT_quest>& rows, int position,
                                 const char* operation) const {
    // GetQuestById and the setters that take a position go through this test before indexing, so a
    // bad position is logged instead of reaching outside the vector. The operation text only names
    // the caller in the log.
    if (position >= 0 && position < static_cast<int>(rows.size())) return true;
    engine::Log::write(kClass, std::string(operation) + "(" + std::to_string(position) +
                                   ") is outside the table of " + std::to_string(rows.size()) +
                                   " quests; nothing changes");
    return false;
}

STRUCT_quest QuestRepository::GetQuestById(int position) const {
    if (!checkedRow(Quests, position, "GetQuestById")) {
        // Callers have to test for Id -1, since the other fields of this row describe no quest.
        STRUCT_quest none;
        none.Id = -1;
        return none;
    }
    return Quests[position];
}

void QuestRepository::ChangeQuestStatusToAvailable(int position) {
    if (checkedRow(Quests, position, "ChangeQuestStatusToAvailable"))
        Quests[position].Status = ENUM_questStatus::available;
}

void QuestRepository::ChangeQuestStatusToComplateById(int position) {
    if (checkedRow(Quests, position, "ChangeQuestStatusToComplateById"))
        Quests[position].Status = ENUM_questStatus::completed;
}

void QuestRepository::ChangeQuestStatusToDoneById(int position) {
    if (!checkedRow(Quests, position, "ChangeQuestStatusToDoneById")) return;
    const int next = Quests[position].nextQuest;
    // Only a positive number names a follow-up. A nextQuest of 0 or -1 just closes this row, and
    // therefore row 0 can never be a follow-up.
    if (next > 0) {
        // The state changes before the page is told, so a page that reads the row during the call
        // finds it available.
        ChangeQuestStatusToAvailable(next);
        if (links.addItemToQuest)
            links.addItemToQuest(next);
        else
            engine::Log::write(kClass, "no quest page: the follow-up quest shows at its next opening");
    }
    Quests[position].Status = ENUM_questStatus::done;
}

void QuestRepository::ChangeDailyQuestStatusToComplateById(int position) {
    if (checkedRow(DailyQuest, position, "ChangeDailyQuestStatusToComplateById"))
        DailyQuest[position].Status = ENUM_questStatus::completed;
}

void QuestRepository::ChangeDailyQuestStatusToDoneById(int position) {
    if (checkedRow(DailyQuest, position, "ChangeDailyQuestStatusToDoneById"))
        DailyQuest[position].Status = ENUM_questStatus::done;
}

void QuestRepository::ChangeDailyQuestStatusToAvailable() {
    // Completed and done rows are opened again too, which lets the same quests repeat each day.
    for (STRUCT_quest& quest : DailyQuest) quest.Status = ENUM_questStatus::available;
}

void QuestRepository::SetLastDailyTime() {
    // Moves the reset day without resetting anything. Once this is saved, the next load resets
    // only on a later day.
    lastDailyTime = Today();
}

void QuestRepository::LoadProgressAndStatus() {
    // The stored states go in before the day check below. In the other order, yesterday's daily
    // states would undo the reset.
    applyStoredStatuses(Quests, ENUM_prefsKeys::QuestsStatus);
    applyStoredStatuses(DailyQuest, ENUM_prefsKeys::DailyQuestStatus);

    // Set before the read, so an absent or unusable text does not leave the rank of an earlier
    // load in place.
    CurrentGloryQuest = ENUM_gloryRanking::i_5000;
    const std::string glory = UplayerPrefs::GetString(ENUM_prefsKeys::CurrentGloryQuest);
    if (glory != UplayerPrefs::kAbsentText) {
        const std::optional<ENUM_gloryRanking> rank = gloryRank(glory);
        if (rank)
            CurrentGloryQuest = *rank;
        else
            engine::Log::write(kClass, "stored CurrentGloryQuest (" + StoredText::Preview(glory) +
                                           ") is not a rank; reading 5000");
    }

    const int today = Today();
    const int stored = UplayerPrefs::GetInt(ENUM_prefsKeys::LastDailyTime);
    // With no day stored there is nothing to compare: today becomes the reset day, and the
    // counters and daily states stay as they are.
    if (stored == UplayerPrefs::kAbsentInt) {
        lastDailyTime = today;
        return;
    }
    lastDailyTime = stored;
    // A stored day 100 with today 103 gives one reset, not three. A stored day equal to today or
    // later gives none and is kept.
    if (lastDailyTime < today) {
        if (CarCounter::ins != nullptr)
            CarCounter::ins->ResetDrovalen();
        else
            engine::Log::write(kClass, "no CarCounter in the scene: the merge counter is not reset");
        if (AdsCounter::ins != nullptr) AdsCounter::ins->ResetWatchedAds();
        // Nothing is stored here. Until SaveProgressAndStatus runs, another load would find the
        // old day and reset again.
        lastDailyTime = today;
        ChangeDailyQuestStatusToAvailable();
    }
}

std::string QuestRepository::StatusListText(const std::vector<STRUCT_quest>& rows) {
    json list = json::array();
    // Row order is the only link between a number and its quest, as applyStoredStatuses reads the
    // list back by position. An empty table gives "[]".
    for (const STRUCT_quest& quest : rows) list.push_back(static_cast<int>(quest.Status));
    return list.dump();
}

void QuestRepository::SaveProgressAndStatus() const {
    UplayerPrefs::SetString(ENUM_prefsKeys::QuestsStatus, StatusListText(Quests));
    UplayerPrefs::SetString(ENUM_prefsKeys::DailyQuestStatus, StatusListText(DailyQuest));
    UplayerPrefs::SetString(ENUM_prefsKeys::CurrentGloryQuest,
                            std::to_string(static_cast<int>(CurrentGloryQuest)));
    // Saved together with the daily states it belongs to. An old day beside new states would make
    // the next load reset them.
    UplayerPrefs::SetInt(ENUM_prefsKeys::LastDailyTime, lastDailyTime);
}

int QuestRepository::Today() {
    return TimeManager::Today();
}
