#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/tycoon_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/gold_manager.h"
#include "core/level_manager.h"
#include "core/main_scene.h"
#include "core/quest_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "tests/support/prefs_scene.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Stored rows written through the game's own enciphered store, the main scene started on them,
// and the store read back after the pause save.
class HostileSaveTest : public PrefsSceneTest {
  protected:
    void Store(const Rows& rows) {
        for (const auto& [key, text] : rows) UplayerPrefs::SetString(key, text);
    }

    // The first `rows` rows of a shipped table, as a table file of that length.
    void CutTable(const std::string& path, std::size_t rows) {
        const auto text = tw.resources->loadText(path);
        ASSERT_TRUE(text.has_value()) << path;
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(*text, nullptr, true, true);
        ASSERT_TRUE(table.is_array());
        table.erase(table.begin() + static_cast<std::ptrdiff_t>(std::min(rows, table.size())),
                    table.end());
        tw.resources->putText(path, table.dump());
    }

    // Starts the main scene, with the tycoon upgrades and the quests that it does not carry yet;
    // true once the saved cars stand, within one second of game time.
    bool StartWithinASecond() {
        tw.world.scenes().registerScene("hostile save", 1, [](engine::World& world) {
            MainScene::build(world);
            world.createObject("Tycoon")->addComponent<TycoonBoosterManager>();
            world.createObject("Quests")->addComponent<QuestRepository>();
        });
        tw.world.scenes().loadScene("hostile save");
        return tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        });
    }

    void SaveByPause() {
        tw.world.pause(true);
        tw.world.pause(false);
    }

    static std::string Stored(const std::string& key) { return UplayerPrefs::GetString(key); }
};

// A save that holds what a player's save holds, so that a hostile row next to it shows whether
// the rest is kept.
const Rows kPlayerSave = {
    {"currentLevelIndex", "12"},
    {"lastXpBar", "40"},
    {"coinQuantity", "5000"},
    {"GoldQuantity", "30"},
    {"DiamondQuantity", "25"},
    {"LastFreeCar", "7"},
    {"CarsInTheParkingLot", R"({"1":6,"2":7,"3":2,"9":3})"},
    {"UndraggableCarsInParkingLotIndex", R"({"2":true,"9":true})"},
    {"BonusBoxInQueue", R"([{"boxMode":1,"carIndex":5}])"},
    {"ExchangeRateBoosterCurrentLevel", "4"},
    {"CurrentGloryQuest", "50"},
};

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Every stored collection or number made hostile at once, next to the player's save.
TEST_F(HostileSaveTest, AHostileSaveStartsAndKeepsEverythingElse) {
    Rows save = kPlayerSave;
    // The player's cars first, then 20 000 entries on slots that no lot has.
    std::string hugeLot = R"({"1":6,"2":7,"3":2)";
    for (int slot = 21; slot < 20021; ++slot) hugeLot += ",\"" + std::to_string(slot) + "\":3";
    hugeLot += "}";
    std::string hugeQueue = "[";
    for (int k = 0; k < 5000; ++k)
        hugeQueue += (k ? "," : "") + std::string(R"({"boxMode":0,"carIndex":2})");
    hugeQueue += "]";
    save["UndraggableCarsInParkingLotIndex"] = R"({"2":)" + Nested(20000) + "}";
    save["carCount"] = Nested(20000);
    save["QuestsStatus"] = "[" + Nested(20000) + "]";
    save["BonusBoxInQueue"] = hugeQueue;
    save["CarsInTheParkingLot"] = hugeLot;
    save["lastXpBar"] = "nan";
    save["coinQuantity"] = "-500";
    save["ExchangeRateBoosterCurrentLevel"] = "40";
    save["currentLevelIndex"] = "2147483647";
    save["CurrentGloryQuest"] = "7";
    save["carBeingBaughtQuantity"] = "[-3, 99999999999, 2]";
    save["TimeInSecondWhenQuitting"] = "later";
    Store(save);

    ASSERT_TRUE(StartWithinASecond());
    EXPECT_EQ(LevelManager::ins->currentLevel.index, LevelManager::kMaxLevel);
    EXPECT_DOUBLE_EQ(LevelManager::ins->currentXp, 0);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 0);  // no offline pay from the unreadable stamp
    EXPECT_EQ(TycoonBoosterManager::ins->exchangeRateCurrentLevel, TycoonBoosterManager::kMaxLevel);
    EXPECT_GE(GoldManager::exchangeRate, 1);
    EXPECT_EQ(QuestRepository::ins->CurrentGloryQuest, ENUM_gloryRanking::i_5000);
    EXPECT_EQ(BoxManager::ins->bonusBoxQueue.size(), boxQueue::kMaxLength);
    // The player's cars stand; the entries on slots that no lot has are skipped.
    EXPECT_EQ(ParkingLotManager::ins->usedParkingLot.size(), 3u);
    EXPECT_EQ(CarRepository::cars[0].beingBoughtQuantity, 0);
    EXPECT_EQ(CarRepository::cars[1].beingBoughtQuantity, 2147483647);
    // Each hostile row costs a few log lines, none of which shows it whole.
    for (const auto& line : engine::Log::lines()) EXPECT_LT(line.size(), 400u);

    SaveByPause();
    EXPECT_EQ(Stored("currentLevelIndex"), "100000");
    EXPECT_EQ(Stored("ExchangeRateBoosterCurrentLevel"), "13");
    EXPECT_EQ(Stored("CurrentGloryQuest"), "5000");
    EXPECT_EQ(Stored("GoldQuantity"), "30");
    EXPECT_EQ(Stored("DiamondQuantity"), "25");
    EXPECT_EQ(Stored("LastFreeCar"), "7");
    EXPECT_EQ(nlohmann::json::parse(Stored("BonusBoxInQueue")).size(), boxQueue::kMaxLength);
}

struct ShortTableCase {
    const char* name;
    const char* path;
    std::size_t rows;
    // The stored rows that the short table cannot hold and that must come back unchanged.
    std::vector<std::string> kept;
};

class ShortTables : public HostileSaveTest,
                    public ::testing::WithParamInterface<ShortTableCase> {};

// A damaged or short table cannot hold what the save holds: those stored values stay as they
// are, the rest of the save is kept, and nothing shorter is written back.
TEST_P(ShortTables, AShortTableLeavesWhatItCannotHoldAsStored) {
    const ShortTableCase& c = GetParam();
    Rows save = kPlayerSave;
    save["carBeingBaughtQuantity"] = "[4,3,2,1,1,1,1,0,0,0]";
    save["carCount"] = "[9,8,7,6,5,4,3,2,1]";
    Store(save);
    CutTable(c.path, c.rows);

    ASSERT_TRUE(StartWithinASecond());
    SaveByPause();
    // The same entries, in whatever order the save writes them.
    for (const std::string& key : c.kept)
        EXPECT_EQ(nlohmann::json::parse(Stored(key)), nlohmann::json::parse(save[key])) << key;
    for (const auto& [key, text] : save)
        EXPECT_GE(Stored(key).size(), text.size() - 1) << key << " was written back shorter";
    EXPECT_EQ(Stored("DiamondQuantity"), "25");
    EXPECT_EQ(Stored("GoldQuantity"), "30");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShortTables,
    ::testing::Values(
        ShortTableCase{"NoCarOrderRows", "Jsons/REPO_carOrder", 0, {"LastFreeCar"}},
        ShortTableCase{"ThreeCars",
                       "Jsons/REPO_cars",
                       3,
                       {"LastFreeCar", "CarsInTheParkingLot", "UndraggableCarsInParkingLotIndex",
                        "BonusBoxInQueue", "carCount"}},
        ShortTableCase{"NoCars",
                       "Jsons/REPO_cars",
                       0,
                       {"LastFreeCar", "CarsInTheParkingLot", "UndraggableCarsInParkingLotIndex",
                        "BonusBoxInQueue", "carCount", "carBeingBaughtQuantity"}},
        ShortTableCase{"TwoLevels",
                       "Jsons/REPO_levels",
                       2,
                       {"LastFreeCar", "CarsInTheParkingLot", "UndraggableCarsInParkingLotIndex"}}),
    [](const ::testing::TestParamInfo<ShortTableCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
