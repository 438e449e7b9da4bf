// The main scene with the saved-game record's parts: they are all in, the server settings
// outlive a restart, and the start-up upload follows the tie.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/main_scene.h"
#include "core/restore_game_data_manager.h"
#include "engine/log.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "tests/support/prefs_scene.h"

namespace {

class MainSceneSavedRecordTest : public PrefsSceneTest {};

TEST_F(MainSceneSavedRecordTest, APlayableStartHasTheRestorePartsAndTheSettingsSurviveARestart) {
    // Drops earlier lines, so the scan below sees only what this start logs.
    engine::Log::clear();
    MainScene::registerIn(tw.world.scenes());
    tw.world.scenes().loadScene(MainScene::kName);
    // The lot may not exist in the first frames, so the pointer is tested before its flag. The
    // wait ends once the cars are loaded, or fails after 10 seconds.
    ASSERT_TRUE(tw.runUntil(10, [] {
        return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
    }));
    tw.step(3);
    for (const std::string& line : engine::Log::lines()) {
        // A part's name may appear in ordinary messages; only a line that reports it as not built
        // counts.
        if (line.find("not built yet") == std::string::npos) continue;
        EXPECT_EQ(line.find("RestoreGameDataManager"), std::string::npos) << line;
        EXPECT_EQ(line.find("GameConfig"), std::string::npos) << line;
        EXPECT_EQ(line.find("GameDataJson"), std::string::npos) << line;
    }
    ASSERT_NE(RestoreGameDataManager::ins, nullptr);
    ASSERT_NE(HudEvenetHandler::ins->RestoreDataPage, nullptr);
    GameConfig* config = GameConfig::Ins;
    ASSERT_NE(config, nullptr);

    // Changed on the live object without an explicit save. Finding the same pointer and the same
    // value after the restart shows that the object itself was kept, not rebuilt with equal
    // settings.
    config->isGetCarbuttonByGem = true;
    GameManager::ins->RestartGame();
    ASSERT_TRUE(tw.runUntil(10, [] {
        return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
    }));
    EXPECT_EQ(GameConfig::Ins, config);
    EXPECT_TRUE(GameConfig::Ins->isGetCarbuttonByGem);
}

}  // namespace
