#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/development_manager.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "tests/support/prefs_scene.h"

namespace {

// The board inside the whole main scene: the game manager's loads, the currencies and the HUD.
class MainSceneBoardTest : public PrefsSceneTest {
  protected:
    void Start() {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }
};

TEST_F(MainSceneBoardTest, TheSavedLotStandsAndALevelUpGrowsItWithTheCars) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 3);
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":3,"6":2})");
    Start();
    ParkingLotManager& lot = *ParkingLotManager::ins;
    EXPECT_EQ(lot.GetParkingSlotCount(), 6);
    EXPECT_EQ(ParkingLotManager::SlotLevelsToJson(lot.usedParkingLot), R"({"1":3,"6":2})");

    ASSERT_NE(LevelManager::ins, nullptr);
    LevelManager::ins->GotoNextLevel(4);
    EXPECT_EQ(lot.GetParkingSlotCount(), 7);
    EXPECT_EQ(lot.freeParkingLotIndexes, (std::vector<int>{2, 3, 4, 5, 7}));
    EXPECT_EQ(lot.GetSingleParkLotControllerBySlotIndex(6)->PlateText(), "2");

    // The next save keeps the book.
    lot.SaveDraggableAndUndraggableCarsInTheParking();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::CarsInTheParkingLot), R"({"1":3,"6":2})");
}

TEST_F(MainSceneBoardTest, EveryCoinCreditReachesTheFreeDeliveryWhichPaysNothing) {
    Start();
    ASSERT_NE(CoinManager::ins, nullptr);
    ASSERT_NE(FreeDeliveryManager::ins, nullptr);
    const double before = FreeDeliveryManager::ins->deliveryCoin;
    CoinManager::ins->Add(250);
    CoinManager::ins->Add(50);
    EXPECT_DOUBLE_EQ(FreeDeliveryManager::ins->deliveryCoin - before, 300);
    const double balance = CoinManager::quantity;
    FreeDeliveryManager::ins->GetFreeDelivery();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, balance);
}

// The main scene is the main game whatever scene ran before it: its keys, not an event's "_e"
// twins, are read and written.
TEST_F(MainSceneBoardTest, TheMainSceneSetsTheSceneKindBeforeAnythingReadsIt) {
    UplayerPrefs::SetString(ENUM_prefsKeys::coinQuantity, "777");
    GameManager::enumRaceType = ENUM_raceType::thunder;
    Start();
    EXPECT_EQ(GameManager::enumRaceType, ENUM_raceType::central);
    EXPECT_DOUBLE_EQ(CoinManager::quantity, 777);
}

// The switches sit on an object of their own: a newer copy (the rule for them) destroys the older
// copy's whole object, which must not take the store and the tables with it.
TEST_F(MainSceneBoardTest, ANewerDevelopmentManagerLeavesTheStoreAndTheTablesStanding) {
    Start();
    ASSERT_NE(DevelopmentManager::ins, nullptr);
    ASSERT_NE(CarRepository::ins, nullptr);
    const CarRepository* cars = CarRepository::ins;
    tw.spawn<DevelopmentManager>("Newer switches", nullptr);
    tw.stepFrames(2);
    EXPECT_EQ(CarRepository::ins, cars);
    EXPECT_FALSE(cars->isDestroyed());
    EXPECT_NE(UplayerPrefs::ins, nullptr);
}

}  // namespace
