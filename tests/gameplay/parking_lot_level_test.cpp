/*
 * Checks how the player's level shapes the parking lot and what hangs on it: the slot and cover
 * counts, the free list, the car counter and the show room offer. A case sets its level and saved
 * maps first and builds the scene after that, because the build takes both as input. Tests that
 * loop over cases destroy the scene objects at the end of a pass, so the next pass starts from a
 * new lot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "gameplay/car_counter.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/vip_park_lot_controller.h"
#include "store/show_room_offer.h"
#include "tests/gameplay/lot_scene.h"

namespace {

using Lot = ParkingLotManager;

class ParkingLotLevelTest : public LotSceneTest {
  protected:
    std::size_t Covers() const {
        return lot()
            .currentInstantiatedParking->getComponentsInChildren<VipParkLotController>()
            .size();
    }
};

TEST_F(ParkingLotLevelTest, TheLotOfTheLevelAndItsFreeSlots) {
    struct Case {
        int level;
        bool member;
        int slots;
        std::size_t covers;
    };
    // Members get a bigger lot from level 6 and lose the covers from level index 5.
    for (const Case& c :
         {Case{1, false, 4, 2}, Case{3, false, 6, 2}, Case{8, false, 11, 2}, Case{20, false, 11, 2},
          Case{4, true, 7, 2}, Case{5, true, 8, 0}, Case{6, true, 11, 0}, Case{9, true, 13, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.member ? " member" : ""));
        SetLevel(c.level);
        Build(c.member);
        EXPECT_EQ(lot().GetParkingSlotCount(), c.slots);
        EXPECT_EQ(static_cast<int>(lot().freeParkingLotIndexes.size()), c.slots);
        // The lot is empty here, so the free list holds all its slots and no index in it may pass
        // the level's usable count.
        for (int slot : lot().freeParkingLotIndexes)
            EXPECT_LE(slot, Lot::UsableSlots(c.level, c.member));
        EXPECT_EQ(Covers(), c.covers);
        tw.world.destroySceneObjects();
    }
}

TEST_F(ParkingLotLevelTest, AMembersEvenLotUpToEightCentresItsHighestSlot) {
    SetLevel(6);  // a member's lot of size class 8: its slot 11 stands alone in the last row
    Build(/*member=*/true);
    ASSERT_EQ(lot().currentParking.level, 8);
    engine::GameObject* parking = lot().currentInstantiatedParking;
    // The slot with the highest number is the second last child of the lot, hence childCount() -
    // 2.
    engine::GameObject* highest = parking->child(parking->childCount() - 2);
    EXPECT_EQ(highest->name, "Slot11");
    EXPECT_FLOAT_EQ(highest->transform.localPosition.x, 0);
}

TEST_F(ParkingLotLevelTest, SlotsAboveTheLevelsUsableCountAreNeverFree) {
    // A level table whose level 1 lets the player use two of the lot's four slots.
    std::string levels = *tw.resources->loadText("Jsons/REPO_levels");
    const std::string first = "\"parking_slots\": 4";
    // find() gives the first match, which is the row of level 1, and the table must be changed
    // before Build() reads it. Without the check below, a missing text would make replace() throw.
    const auto at = levels.find(first);
    ASSERT_NE(at, std::string::npos);
    levels.replace(at, first.size(), "\"parking_slots\": 2");
    tw.resources->putText("Jsons/REPO_levels", levels);

    Build();
    ASSERT_EQ(lot().GetParkingSlotCount(), 4);
    // Slots 3 and 4 stand on the lot but stay out of the list, so two cars are enough to fill it.
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1, 2}));
    lot().GenerateButtonCar(2, 5);
    lot().GenerateRandomCar(2);
    lot().GenerateButtonCar(2, 5);  // full: ignored
    EXPECT_TRUE(lot().IsParkingFull());
    EXPECT_EQ(lot().usedParkingLot.size(), 2u);
    EXPECT_TRUE(lot().usedParkingLot.contains(1));
    EXPECT_TRUE(lot().usedParkingLot.contains(2));
    // Freeing a slot gives back only that usable slot.
    lot().RemoveUsedParkingLotIndex(1);
    EXPECT_EQ(lot().freeParkingLotIndexes, (std::vector<int>{1}));
}

TEST_F(ParkingLotLevelTest, CarsMadeAfterTheLoadCountFromLevelIndexEight) {
    for (int level : {7, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetLevel(level);
        SaveMaps(R"({"1":2,"2":3})", "-1");
        Build();
        CarCounter& counter = *CarCounter::ins;
        EXPECT_EQ(counter.GetCountCarByIndex(2, ENUM_raceType::central), 0);  // saved cars
        // At level index 8 this new car raises the count of car level 3 to 1; at 7 the count stays
        // 0.
        lot().GenerateButtonCar(3, 0);
        lot().LevelUpMap(false);  // the rebuild's copies never count
        EXPECT_EQ(counter.GetCountCarByIndex(3, ENUM_raceType::central), level >= 8 ? 1 : 0);
        // A direct call meets the same level gate as a car made on the lot.
        counter.SetCountCarByIndex(5, ENUM_raceType::central);
        EXPECT_EQ(counter.GetCountCarByIndex(5, ENUM_raceType::central), level >= 8 ? 1 : 0);
        tw.world.destroySceneObjects();
    }
}

TEST_F(ParkingLotLevelTest, TheShowRoomOfferComesOncePerCarFromLevelIndexNine) {
    // lastFreeCar is static and outlives the scene, so its value is put back at the end for the
    // tests that follow.
    const int savedLastFreeCar = CarRepository::lastFreeCar;
    auto* offer = tw.spawn<ShowRoomOffer>("ShowRoomOffer", nullptr);
    auto& device = tw.world.services().get<engine::KeyValueStore>();
    struct Case {
        int level;
        const char* lot;
        bool offered;
    };
    // The first row fails on the level alone and the second on having a single car; the third
    // meets both conditions.
    for (const Case& c : {Case{8, R"({"1":5,"2":3})", false}, Case{9, R"({"1":5})", false},
                          Case{9, R"({"1":5,"2":3})", true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.lot);
        // The key remembers the car level the offer was shown for. It would survive into the next
        // case and hold the offer back there, so it is removed first.
        device.remove(CarProgressManager::kCarSaleShowedLevelKey);
        offer->IsLoaded = false;
        SetLevel(c.level);
        SaveMaps(c.lot, "-1");
        BuildScene();
        // Set after the scene starts but before the delayed build of the lot, so the check made on
        // loading sees car 5.
        CarRepository::lastFreeCar = 5;
        ASSERT_TRUE(tw.runUntil(1, [&] { return lot().isLoadedCar; }));
        EXPECT_EQ(offer->IsLoaded, c.offered);
        EXPECT_EQ(device.get(CarProgressManager::kCarSaleShowedLevelKey).value_or("-1"),
                  c.offered ? "5" : "-1");
        if (c.offered) {
            // Not again for the same car; again once the next car is unlocked.
            offer->IsLoaded = false;
            lot().GenerateButtonCar(4, 0);
            // The stored 5 still equals lastFreeCar, so the new car brings no second offer.
            EXPECT_FALSE(offer->IsLoaded);
            CarRepository::lastFreeCar = 6;
            lot().GenerateButtonCar(6, 0);
            EXPECT_TRUE(offer->IsLoaded);
            EXPECT_EQ(device.get(CarProgressManager::kCarSaleShowedLevelKey), "6");
        }
        tw.world.destroySceneObjects();
    }
    CarRepository::lastFreeCar = savedLastFreeCar;
}

}  // namespace
