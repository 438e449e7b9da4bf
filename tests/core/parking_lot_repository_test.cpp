/*
 * Checks which parking lot layout a level is given, depending on membership and race type. The
 * table cases build a layout list by hand in a test world and pass all three inputs to
 * GetParkingLotByLevel. The last test takes the shipped list and calls the overload with the level
 * alone, which finds membership in the scene's manager and the race type in GameManager's static
 * field. That field outlives each test's world, so the fixture sets it back to central before and
 * after every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_layout.h"
#include "core/game_manager.h"
#include "core/parking_lot_repository.h"
#include "store/member_ship_manager.h"
#include "tests/support/test_world.h"

namespace {

class ParkingLotRepositoryTest : public testing::Test {
  protected:
    void SetUp() override { GameManager::enumRaceType = ENUM_raceType::central; }
    void TearDown() override { GameManager::enumRaceType = ENUM_raceType::central; }

    // A repository whose layouts carry these size classes, in this order.
    ParkingLotRepository* withClasses(const std::vector<int>& classes) {
        // Each call spawns a further repository in the same world, so one test can compare several
        // lists.
        auto* repo = tw.spawn<ParkingLotRepository>("Lots", nullptr);
        for (int level : classes)
            repo->parkingLot.push_back({level, "ParkingLots/Lot" + std::to_string(level)});
        return repo;
    }

    TestWorld tw;
};

struct LotCase {
    bool member;
    ENUM_raceType race;
    int level;
    int sizeClass;
};

void expectClasses(const ParkingLotRepository& repo, const std::vector<LotCase>& cases) {
    for (const LotCase& c : cases) {
        SCOPED_TRACE(std::string(c.member ? "member" : "non-member") + ", race type " +
                     std::to_string(static_cast<int>(c.race)) + ", level " +
                     std::to_string(c.level));
        // The class is compared, not the position in the list, so lists with gaps such as 2, 4, 6
        // can use the same check.
        EXPECT_EQ(repo.GetParkingLotByLevel(c.level, c.member, c.race).level, c.sizeClass);
    }
}

constexpr auto kMain = ENUM_raceType::central;
constexpr auto kEvent = ENUM_raceType::thunder;

// A non-member gets the class equal to the level, up to 8 in the main game and 7 in the event
// game. A member in the main game gets the level up to 5 and two more from 6 on, so 6 gives 8 and
// 30 stops at 10. In the event game a member gets one more, so 3 gives 4 and 12 stops at 10.
TEST_F(ParkingLotRepositoryTest, SizeClassForMembersNonMembersAndTheEventGame) {
    const ParkingLotRepository* repo = withClasses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    expectClasses(*repo, {
                             {false, kMain, 1, 1},
                             {false, kMain, 5, 5},
                             {false, kMain, 8, 8},
                             {false, kMain, 12, 8},
                             {true, kMain, 5, 5},
                             {true, kMain, 6, 8},
                             {true, kMain, 8, 10},
                             {true, kMain, 30, 10},
                             {false, kEvent, 7, 7},
                             {false, kEvent, 12, 7},
                             {true, kEvent, 3, 4},
                             {true, kEvent, 9, 10},
                             {true, kEvent, 12, 10},
                             // A level below 1 is level 1.
                             {false, kMain, 0, 1},
                             {true, kMain, -4, 1},
                             {true, kEvent, 0, 2},
                         });
    EXPECT_EQ(repo->GetParkingLotByLevel(6, true, kMain).layoutTemplate, "ParkingLots/Lot8");
}

TEST_F(ParkingLotRepositoryTest, OverflowAndMissingClassesStayInsideTheList) {
    // Classes 1 to 8: a member's 9 takes the last layout.
    expectClasses(*withClasses({1, 2, 3, 4, 5, 6, 7, 8}), {{true, kMain, 7, 8}});
    // Last layout 6: a non-member asking for 7 gets the third from the end.
    expectClasses(*withClasses({1, 2, 3, 4, 5, 6}), {{false, kMain, 7, 4}, {true, kMain, 9, 6}});
    // Fewer than three layouts have no third from the end: the first one.
    expectClasses(*withClasses({1, 2}), {{false, kMain, 5, 1}, {true, kMain, 5, 2}});
    // A single layout is both first and last, so the member's overflow and the non-member's
    // fallback land on the same class 3.
    expectClasses(*withClasses({3}), {{false, kMain, 8, 3}, {true, kMain, 8, 3}});
    // No layout of the wanted class: the first one.
    expectClasses(*withClasses({2, 4, 6}), {{false, kMain, 3, 2}, {false, kMain, 1, 2}});
}

TEST_F(ParkingLotRepositoryTest, NoLayoutsRaiseInsteadOfReadingOutsideTheList) {
    const ParkingLotRepository* repo = withClasses({});
    try {
        repo->GetParkingLotByLevel(3, false, kMain);
        // Reached only when nothing was thrown; without it a returned layout would let the test
        // pass.
        ADD_FAILURE() << "an empty list gave a layout";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CUSTOM ERROR! there is no parking lot layout in the scene");
    }
}

TEST_F(ParkingLotRepositoryTest, ReadsMembershipAndSceneKindAndTakesTheShippedLayouts) {
    const auto layout = BoardLayout::Load(tw.world);
    ASSERT_TRUE(layout.has_value());
    auto* repo = tw.spawn<ParkingLotRepository>("Lots", nullptr);
    repo->SetLayouts(*layout);
    ASSERT_EQ(repo->parkingLot.size(), 10u);
    EXPECT_EQ(repo->parkingLot[4].level, 5);
    EXPECT_EQ(repo->parkingLot[4].layoutTemplate, "ParkingLots/Lot5");

    EXPECT_EQ(repo->GetParkingLotByLevel(6).level, 6) << "no membership manager: non-member";
    auto* membership = tw.spawn<MemberShipManager>("Membership", nullptr);
    membership->isMember = true;
    EXPECT_EQ(repo->GetParkingLotByLevel(6).level, 8);
    GameManager::enumRaceType = ENUM_raceType::space;
    // The space race type follows the event rule too: a member's level 6 now gives 7 instead of 8.
    EXPECT_EQ(repo->GetParkingLotByLevel(6).level, 7);
    membership->isMember = false;
    // Without membership the event game's limit applies, so level 9 stops at 7.
    EXPECT_EQ(repo->GetParkingLotByLevel(9).level, 7);
}

}  // namespace
