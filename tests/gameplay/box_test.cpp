/*
 * Runs a box manager on a four-slot parking lot and checks when boxes drop, which car level each
 * one holds, and how they wait, open, save and load. The fixture builds the lot first and the race
 * track after it, because the box manager is reached through a static pointer that is checked only
 * once the lot has loaded. Tests then act on the manager, step simulated game time to just before
 * and just after a deadline, and read the result from the lot's book of slot to level. Grants that
 * find no free slot go to a queue, which drains as slots are freed and has its own stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/earning_booster_manager.h"
#include "boosters/reward_box_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/board_layout.h"
#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/race_track_builder.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"
#include "store/cross_selling_manager.h"
#include "tests/gameplay/lot_scene.h"
#include "tests/support/touch_driver.h"

namespace {

// Slot number to car level. With these four entries the lot has no free slot, so a drop has
// nowhere to land and a grant has to queue.
constexpr const char* kFullLot = R"({"1":1,"2":1,"3":1,"4":1})";

// The level-1 lot of the main game (4 slots) with the race and the box manager of the main
// scene. The box loop does not start by itself here (no tour progress); tests start it.
class BoxTest : public LotSceneTest {
  protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        // The highest unlocked car is a static, so a test that raises it, as the grant test does
        // with 20, would change the gift levels of the tests after it. It is saved here and put
        // back in TearDown.
        savedLastFreeCar_ = CarRepository::lastFreeCar;
    }
    void TearDown() override {
        CarRepository::lastFreeCar = savedLastFreeCar_;
        LotSceneTest::TearDown();
    }

    // Builds the lot, then adds the race track from the same board layout, and waits up to one
    // second for the lot to report its cars loaded. It returns void because the gtest ASSERT
    // macros need that. Saved maps must be written before this call, since the lot reads them
    // while it loads.
    void BuildWithBoxes() {
        BuildScene();
        const auto layout = BoardLayout::Load(tw.world);
        ASSERT_TRUE(layout.has_value());
        // The wake hold spans the whole track build, so objects created early in it do not wake
        // while later ones are still absent.
        tw.world.holdWake();
        RaceTrackBuilder::build(tw.world, *layout, board.managers);
        tw.world.releaseWake();
        ASSERT_TRUE(tw.runUntil(1, [] { return ParkingLotManager::ins->isLoadedCar; }));
        tw.stepFrames(1);
        ASSERT_NE(BoxManager::ins, nullptr);
    }
    BoxManager& boxes() const { return *BoxManager::ins; }
    std::size_t Occupied() const { return lot().usedParkingLot.size(); }
    // Frees a slot as a sale does: the car goes, the book frees the slot.
    void Free(int slot) {
        // Both steps are needed: destroying the cars alone would leave the slot taken in the book,
        // and clearing the book alone would leave the old cars standing on the slot.
        for (engine::GameObject* car : CarsOn(slot)) tw.world.destroy(car);
        lot().RemoveUsedParkingLotIndex(slot);
    }
    // Steps until `seconds` after `from` (game time).
    void At(double from, double seconds) { tw.step(from + seconds - tw.world.time().time); }
    // The box is a component below the car that stands on the slot, so an empty slot and a car
    // without a box both give null.
    BoxController* BoxOn(int slot) const {
        engine::GameObject* car = CarOn(slot);
        return car != nullptr ? car->getComponentInChildren<BoxController>(true) : nullptr;
    }

  private:
    int savedLastFreeCar_ = 1;
};

TEST_F(BoxTest, TheLoopDropsAGiftBoxEveryTwentySeconds) {
    BuildWithBoxes();
    boxes().StartAfterLevelUp();
    boxes().StartAfterLevelUp();  // a second start is not a second loop
    const double start = tw.world.time().time;
    // At takes the distance from one fixed start, so rounding does not add up over the steps: this
    // call steps 19.9 s and the next one only 0.2 s. A start that already lies further back than
    // the given seconds would ask for a negative step.
    At(start, 19.9);
    EXPECT_EQ(Occupied(), 0u);
    At(start, 20.1);
    // Also proves the single loop: two running loops would have dropped two boxes by now.
    EXPECT_EQ(Occupied(), 1u);
    At(start, 39.9);
    EXPECT_EQ(Occupied(), 1u);
    At(start, 40.1);
    EXPECT_EQ(Occupied(), 2u);
    At(start, 60.1);
    EXPECT_EQ(Occupied(), 3u);
    // The book holds the level of the car inside the box, so a boxed car takes its slot from the
    // moment it drops.
    for (const auto& [slot, level] : lot().usedParkingLot) EXPECT_EQ(level, 1) << slot;
}

TEST_F(BoxTest, AFullLotSkipsTheDropButNotTheWait) {
    // The first map is the parked cars, the second the slots whose cars race; \"-1\" leaves the
    // race empty.
    SaveMaps(kFullLot, "-1");
    BuildWithBoxes();
    boxes().StartAfterLevelUp();
    const double start = tw.world.time().time;
    At(start, 20.5);
    EXPECT_EQ(Occupied(), 4u);
    EXPECT_TRUE(boxes().bonusBoxQueue.empty()) << "the loop's boxes are not queued";
    At(start, 25);
    // The slot is freed in the middle of a cycle. A loop that retried as soon as there was room
    // would fill it before 39.9 s; the fixed rhythm leaves it empty until the drop at 40 s.
    Free(2);
    At(start, 39.9);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), -1);
    At(start, 40.1);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(2), 1) << "the next cycle after the freeing drops";
}

// One combination of scene and tour state, with whether the drop loop must be running just after
// three seconds.
struct LoopStart {
    ENUM_raceType scene;
    int tourStep;
    bool runs;
    bool tourSwitchedOn = true;  // DevelopmentManager::ActivateTutorial
};

class BoxLoopStartTest : public BoxTest, public ::testing::WithParamInterface<LoopStart> {};

TEST_P(BoxLoopStartTest, ThreeSecondsAfterCreationInTheEventGamePastTourStepNineOrWithoutTour) {
    const LoopStart c = GetParam();
    tw.spawn<DevelopmentManager>("Development", nullptr)->ActivateTutorial = c.tourSwitchedOn;
    auto* tour = tw.spawn<TutorialManager>("Tour", nullptr);
    tour->currentTutorialState.id = c.tourStep;
    BuildWithBoxes();
    // The scene kind changes only after the lot was built as the main game's, but well before the
    // three seconds are over, so the start rule sees the new value.
    GameManager::enumRaceType = c.scene;
    // The creation time is reckoned back from now. It need not be exact, because the checks at 2.9
    // and 3.1 s leave a tenth of a second on either side.
    const double created = tw.world.time().time - 0.55;  // the lot stood 0.5 s after creation
    At(created, 2.9);
    EXPECT_FALSE(boxes().LoopRunning());
    At(created, 3.1);
    EXPECT_EQ(boxes().LoopRunning(), c.runs);
}

// Steps 9 and 10 fix the boundary: at 9 the loop stays off, at 10 it runs. The event game starts
// it even at step 0.
INSTANTIATE_TEST_SUITE_P(LoopRules, BoxLoopStartTest,
                         ::testing::Values(LoopStart{ENUM_raceType::central, 0, false},
                                           LoopStart{ENUM_raceType::central, 9, false},
                                           LoopStart{ENUM_raceType::central, 10, true},
                                           LoopStart{ENUM_raceType::space, 0, true},
                                           // A tour switched off never reaches its box step.
                                           LoopStart{ENUM_raceType::central, 0, true, false},
                                           LoopStart{ENUM_raceType::central, 9, true, false}));

// The first argument of a grant is the number of boxes, the last the car level. The three grants
// use different levels, so the level that lands shows which queue entry was taken.
TEST_F(BoxTest, GrantsToAFullLotWaitInOrderAndEachFreedSlotPlacesOneASecondLater) {
    SaveMaps(kFullLot, "-1");
    BuildWithBoxes();
    boxes().MakingBonusBox(1, ENUM_boxMode::_bonusBox, 2);
    boxes().MakingBonusBox(1, ENUM_boxMode::_shopBox, 3);
    boxes().NewCarForDailyReward(1, ENUM_boxMode::_bonusBox, 4);
    // Both kinds of grant share one queue, and new entries go to its end.
    EXPECT_EQ(boxes().bonusBoxQueue, (std::vector<boxQueue>{{ENUM_boxMode::_bonusBox, 2},
                                                            {ENUM_boxMode::_shopBox, 3},
                                                            {ENUM_boxMode::_bonusBox, 4}}));

    const double start = tw.world.time().time;
    Free(1);
    At(start, 0.9);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(1), -1);
    At(start, 1.1);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(1), 2);
    At(start, 2);
    // The second slot is freed only after the first box has landed, so each freeing is timed
    // alone: freed at 2 s, filled at about 3 s. The entry of level 4 stays because no further slot
    // opens.
    Free(3);
    At(start, 2.9);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(3), -1);
    At(start, 3.1);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(3), 3);
    EXPECT_EQ(boxes().bonusBoxQueue, (std::vector<boxQueue>{{ENUM_boxMode::_bonusBox, 4}}));
}

TEST_F(BoxTest, AFreedSlotIsFilledOneSecondAfterItsFreeing) {
    SaveMaps(kFullLot, "-1");
    BuildWithBoxes();
    // Two boxes are granted but only one slot opens, so exactly one entry must remain at the end.
    // A drain that ran on after the slot was filled would leave fewer.
    boxes().MakingBonusBox(2, ENUM_boxMode::_bonusBox, 5);
    const double start = tw.world.time().time;
    Free(4);
    At(start, 0.95);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(4), -1);
    At(start, 1.05);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(4), 5);
    EXPECT_EQ(boxes().bonusBoxQueue.size(), 1u);
}

// Grants with the highest unlocked car at 20 (gift level 14 in the shipped order table) and the
// last car level of the table at 50.
enum class Grant { bonus, dailyReward, newCar };
// The grant to call, the mode and car index passed to it, and the level that each resulting box
// must hold.
struct GrantCase {
    Grant op;
    ENUM_boxMode mode;
    int carIndex;
    int level;
};

class BoxGrantTest : public BoxTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(BoxGrantTest, EveryBoxOfAGrantHoldsTheOperationsLevel) {
    const GrantCase c = GetParam();
    SaveMaps(kFullLot, "-1");
    BuildWithBoxes();
    CarRepository::SetLastFreeCar(20);
    // The expected levels in the case table are worked out from these two numbers. Checking them
    // first makes a changed order table or car table fail here instead of as a puzzling wrong
    // level.
    ASSERT_EQ(BoxManager::GiftLevel(), 14);
    ASSERT_EQ(CarRepository::carsLength, 50);
    switch (c.op) {
        case Grant::bonus:
            boxes().MakingBonusBox(2, c.mode, c.carIndex);
            break;
        case Grant::dailyReward:
            boxes().MakingBonusBoxDailyReward(2, c.mode, c.carIndex);
            break;
        case Grant::newCar:
            boxes().NewCarForDailyReward(2, c.mode, c.carIndex);
            break;
    }
    // The full lot sends both boxes to the queue, where mode and level can be read without waiting
    // for a drop.
    EXPECT_EQ(boxes().bonusBoxQueue, (std::vector<boxQueue>{{c.mode, c.level}, {c.mode, c.level}}));
    // The flag follows the mode and not the operation: a shop box granted through MakingBonusBox
    // leaves it down, a bonus box from NewCarForDailyReward raises it.
    EXPECT_EQ(boxes().getBonusBox, c.mode == ENUM_boxMode::_bonusBox);
}

// An index of 0 or -1 falls back to the gift level of 14, while a positive one is used as given.
// The ultimate box adds 4: index 0 gives 14 + 4 = 18, index 3 gives 7, and 48 gives 52, cut to 50.
// A new car of level 80 is cut to 50 too.
INSTANTIATE_TEST_SUITE_P(
    GrantLevels, BoxGrantTest,
    ::testing::Values(GrantCase{Grant::bonus, ENUM_boxMode::_bonusBox, 0, 14},
                      GrantCase{Grant::bonus, ENUM_boxMode::_bonusBox, -1, 14},
                      GrantCase{Grant::bonus, ENUM_boxMode::_shopBox, 5, 5},
                      GrantCase{Grant::dailyReward, ENUM_boxMode::_ultimateBox, 0, 18},
                      GrantCase{Grant::dailyReward, ENUM_boxMode::_ultimateBox, 3, 7},
                      // No car above the table exists: the ultimate box is capped at its end.
                      GrantCase{Grant::dailyReward, ENUM_boxMode::_ultimateBox, 48, 50},
                      GrantCase{Grant::newCar, ENUM_boxMode::_bonusBox, 6, 6},
                      GrantCase{Grant::newCar, ENUM_boxMode::_bonusBox, 80, 50}));

TEST_F(BoxTest, AnUltimateBoxOnAFreeLotLandsCappedAtTheLastCar) {
    BuildWithBoxes();
    // 47 + 4 = 51 is one above the table, so this is the smallest index at which the cap acts.
    // With free slots the box is placed during the call, without the queue.
    boxes().MakingBonusBoxDailyReward(1, ENUM_boxMode::_ultimateBox, 47);
    ASSERT_EQ(Occupied(), 1u);
    EXPECT_EQ(lot().usedParkingLot.begin()->second, 50);
    // This map lists the cars that are still in their boxes; the entry goes away when the box
    // opens.
    EXPECT_EQ(lot().carInBoxByLotIdex.size(), 1u);
}

TEST_F(BoxTest, ATapOpensALandedBoxAtOnceAndTheOpeningTurnsItIntoTheCar) {
    BuildWithBoxes();
    TouchDriver touch(tw.world);
    // Level 3 for slot 2, the order that the number plate confirms at the end.
    boxes().InstantiateBox(3, ENUM_boxMode::_randomBox, 2);
    const double dropped = tw.world.time().time;
    tw.stepFrames(2);
    BoxController* box = BoxOn(2);
    ASSERT_NE(box, nullptr);
    // Still falling: a tap is ignored.
    touch.tap(box->gameObject());
    EXPECT_FALSE(box->isPlayAnimation);
    // The box accepts taps only once it has landed, so the test waits for that state instead of
    // assuming how long the fall takes.
    ASSERT_TRUE(tw.runUntil(3, [box] { return box->isClickable; }));

    bool opening = false;
    // This routine runs beside the box and reports through its callback that the opening has
    // begun. The callback writes to a local of the test, which therefore has to live until the
    // routine is done.
    box->StartRoutine(box->IsPlayingAnimation([&opening](bool started) { opening = started; }));
    touch.tap(box->gameObject());
    EXPECT_TRUE(box->isPlayAnimation);
    EXPECT_FALSE(box->isClickable);
    EXPECT_TRUE(tw.runUntil(0.25, [&opening] { return opening; }));
    // An untouched box opens by itself after seven seconds, so an earlier opening can only come
    // from the tap.
    EXPECT_LT(tw.world.time().time - dropped, 7);
    // The car exists below the box from the drop on. Opening clears its inBox flag and keeps the
    // same object, so this pointer stays valid through the wait.
    auto* car = CarOn(2)->getComponent<CarDrag>();
    EXPECT_TRUE(car->inBox);
    ASSERT_TRUE(tw.runUntil(1, [car] { return !car->inBox; }));
    EXPECT_TRUE(car->isDraggable);
    EXPECT_FALSE(car->gameObject().getComponent<ParkedCarController>()->isItIllusion);
    EXPECT_TRUE(car->gameObject().child(0)->activeSelf()) << "the car's picture shows";
    EXPECT_FALSE(car->gameObject().child(1)->activeSelf()) << "the box is gone";
    EXPECT_TRUE(lot().carInBoxByLotIdex.empty());
    EXPECT_EQ(Plate(2), "3");
}

TEST_F(BoxTest, AnUntouchedBoxOpensSevenSecondsAfterItsDropAndALockedBoardIgnoresTaps) {
    auto* gate = tw.spawn<EventHandleManager>("Gate", nullptr);
    BuildWithBoxes();
    TouchDriver touch(tw.world);
    boxes().InstantiateBox(2, ENUM_boxMode::_bonusBox, 1);
    const double dropped = tw.world.time().time;
    BoxController* box = BoxOn(1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tw.runUntil(3, [box] { return box->isClickable; }));
    // The board is locked only after the box has become clickable, so the ignored tap is due to
    // the lock and not to the fall.
    gate->InactiveMouse();
    touch.tap(box->gameObject());
    EXPECT_FALSE(box->isPlayAnimation);
    At(dropped, 6.9);
    EXPECT_FALSE(box->isPlayAnimation);
    // The lock is still on here: it stops taps but not the box's own timer.
    At(dropped, 7.1);
    EXPECT_TRUE(box->isPlayAnimation);
}

TEST_F(BoxTest, OnlyOneRewardBoxAtATimeAndItsTapTakesItOffTheLot) {
    auto* rewards = tw.spawn<RewardBoxManager>("RewardBoxManager", nullptr);
    tw.spawn<HudEvenetHandler>("HudEvenetHandler", nullptr);
    BuildWithBoxes();
    TouchDriver touch(tw.world);
    // Marks a reward box as due before the loop starts, so the first drop has to be the reward
    // box.
    rewards->timeToDropRewardBox = true;
    boxes().StartAfterLevelUp();
    const double start = tw.world.time().time;
    At(start, 20.1);
    ASSERT_EQ(Occupied(), 1u);
    // The slot is read from the book, so the test does not depend on which free slot the drop
    // chose.
    const int slot = lot().usedParkingLot.begin()->first;
    EXPECT_TRUE(boxes().RewardBoxIsInParking);
    EXPECT_TRUE(CarOn(slot)->getComponent<ParkedCarController>()->isItReward);
    At(start, 40.1);
    ASSERT_EQ(Occupied(), 2u);
    // While the first reward box stands on the lot, the next cycle still drops a box, but an
    // ordinary one.
    for (const auto& [other, level] : lot().usedParkingLot)
        if (other != slot)
            EXPECT_FALSE(CarOn(other)->getComponent<ParkedCarController>()->isItReward);

    BoxController* box = BoxOn(slot);
    ASSERT_NE(box, nullptr);
    // About 20 s have passed since this box dropped, far beyond the seven after which an ordinary
    // box opens.
    EXPECT_FALSE(box->isPlayAnimation) << "a page box never opens by itself";
    EXPECT_EQ(box->_animator->currentState(), BoxController::kPageShakeState);
    touch.tap(box->gameObject());
    // The tap clears the flag and the book entry at once, which makes room for the next reward
    // box; the car object itself is checked one frame later.
    EXPECT_FALSE(boxes().RewardBoxIsInParking);
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(slot), -1);
    tw.stepFrames(1);
    EXPECT_TRUE(CarsOn(slot).empty());
}

TEST_F(BoxTest, ADueCrossPromotionBoxComesBeforeARewardBoxAndClearsItsFlags) {
    auto* cross = tw.spawn<CrossSellingManager>("CrossSellingManager", nullptr);
    auto* rewards = tw.spawn<RewardBoxManager>("RewardBoxManager", nullptr);
    BuildWithBoxes();
    // The first flag makes a cross-promotion box due and the second selects the second page. Both
    // must be down after the drop, or the following cycle would see the box as due again.
    cross->timeToDropCrossSelling = true;
    cross->secondCrossSelling = true;
    rewards->timeToDropRewardBox = true;
    boxes().StartAfterLevelUp();
    const double start = tw.world.time().time;
    At(start, 20.1);
    ASSERT_EQ(Occupied(), 1u);
    auto* page = CarOn(lot().usedParkingLot.begin()->first)->getComponent<ParkedCarController>();
    EXPECT_TRUE(page->isItSecondCross);
    EXPECT_TRUE(boxes().CrossSellingIsInParking);
    EXPECT_FALSE(cross->timeToDropCrossSelling);
    EXPECT_FALSE(cross->secondCrossSelling);
    EXPECT_FALSE(boxes().RewardBoxIsInParking) << "the reward box waits for the next cycle";
    // The reward box was passed over but not lost: its turn comes one cycle later.
    At(start, 40.1);
    EXPECT_TRUE(boxes().RewardBoxIsInParking);
}

TEST_F(BoxTest, TheDailyRewardsLabelCallClearsEveryGotFlag) {
    auto* earnings = tw.spawn<EarningBoosterManager>("Earnings", nullptr);
    auto* speed = tw.spawn<SpeedBoosterManager>("Speed", nullptr);
    BuildWithBoxes();
    // The three flags live in three managers, and the one call below must reach them all,
    // whichever of them caused the reward.
    boxes().getBonusBox = earnings->getEarningx5 = speed->getSpeedx2 = true;
    boxes().PlayAnimaitionAndSoundAfterBonusBox(3);
    EXPECT_FALSE(boxes().getBonusBox);
    EXPECT_FALSE(earnings->getEarningx5);
    EXPECT_FALSE(speed->getSpeedx2);
}

// Seconds away, whether a car was racing, and how many boxes must appear on the lot.
struct OfflineCase {
    double seconds;
    bool racing;
    std::size_t boxes;
};

class OfflineBoxTest : public BoxTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineBoxTest, OneRandomBoxPerTwentySecondsAwayWhileACarRaces) {
    const OfflineCase c = GetParam();
    if (c.racing) SaveMaps(R"({"1":1})", R"({"1":true})");
    BuildWithBoxes();
    // The case means something only if the saved race was really restored, so this is checked
    // before any box is made.
    ASSERT_EQ(RacePathManager::ins->GetCarInRace(), c.racing ? 1 : 0);
    const std::size_t before = Occupied();
    // The boxes are placed about two seconds after the routine starts, hence the checks at 1.9 and
    // 2.1 s.
    boxes().StartRoutine(boxes().MakingStartRandomBox(c.seconds));
    const double start = tw.world.time().time;
    At(start, 1.9);
    EXPECT_EQ(Occupied(), before);
    At(start, 2.1);
    EXPECT_EQ(Occupied() - before, c.boxes);
    // Boxes that find no slot are dropped: 119 s away earns five, three fit, and the other two
    // must not show up in the queue.
    EXPECT_TRUE(boxes().bonusBoxQueue.empty());
}

// The level-1 lot has 4 slots; the racing car's parked copy keeps one.
INSTANTIATE_TEST_SUITE_P(Absences, OfflineBoxTest,
                         ::testing::Values(OfflineCase{119, true, 3}, OfflineCase{59, true, 2},
                                           OfflineCase{19, true, 0}, OfflineCase{119, false, 0}));

TEST_F(BoxTest, TheQueueRoundTripsThroughItsKeyAndTheEventGameNeverWritesIt) {
    BuildWithBoxes();
    boxes().bonusBoxQueue = {{ENUM_boxMode::_bonusBox, 2}, {ENUM_boxMode::_ultimateBox, 7}};
    boxes().SaveBoxQueue();
    // Modes are stored by number, so the enum values are part of the save format: changing their
    // order would alter the meaning of queues already saved.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::BonusBoxInQueue),
              R"([{"boxMode":1,"carIndex":2},{"boxMode":3,"carIndex":7}])");
    const auto saved = boxes().bonusBoxQueue;
    // The queue is emptied first, so an equal queue afterwards can only come from the stored text.
    boxes().bonusBoxQueue.clear();
    boxes().LoadBoxQueue();
    EXPECT_EQ(boxes().bonusBoxQueue, saved);

    // The key is removed so that a write by the event game would show as a key that exists again.
    UplayerPrefs::DeleteByKey(ENUM_prefsKeys::BonusBoxInQueue);
    GameManager::enumRaceType = ENUM_raceType::space;
    boxes().SaveBoxQueue();
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::BonusBoxInQueue));
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_eventPrefsKeys::BonusBoxInQueue_e));
}

// A stored text, the queue expected after loading it, and whether the load must write a log line.
struct StoredQueue {
    const char* text;
    std::vector<boxQueue> queue;  // after the load, from a queue holding one {_shopBox, 9}
    bool logged;
};

class StoredQueueTest : public BoxTest, public ::testing::WithParamInterface<StoredQueue> {};

TEST_P(StoredQueueTest, TheStoredQueueIsCheckedEntryByEntry) {
    const StoredQueue c = GetParam();
    BuildWithBoxes();
    // This entry tells the two outcomes apart: it survives when the text is refused as a whole and
    // disappears when the text is accepted, even as an empty list.
    boxes().bonusBoxQueue = {{ENUM_boxMode::_shopBox, 9}};
    UplayerPrefs::SetString(ENUM_prefsKeys::BonusBoxInQueue, c.text);
    engine::Log::clear();
    boxes().LoadBoxQueue();
    EXPECT_EQ(boxes().bonusBoxQueue, c.queue);
    EXPECT_EQ(engine::Log::contains("BoxManager --- "), c.logged);
}

// A queue text nested far deeper than any queue is refused before it is read: neither the read
// nor the log line may walk it (that ran out of stack at every start), and no line shows it whole.
TEST_F(BoxTest, ADeeplyNestedStoredQueueIsRefusedAndNotLoggedWhole) {
    BuildWithBoxes();
    boxes().bonusBoxQueue = {{ENUM_boxMode::_shopBox, 9}};
    // The first text is balanced and about 60,000 characters long. The second opens 30,000 objects
    // and closes none, so depth has to be caught for braces as well as for brackets.
    const std::string deep = "[" + std::string(30000, '[') + std::string(30000, ']') + "]";
    for (const std::string& text : {deep, "[" + std::string(30000, '{') + "]"}) {
        UplayerPrefs::SetString(ENUM_prefsKeys::BonusBoxInQueue, text);
        engine::Log::clear();
        boxes().LoadBoxQueue();
        EXPECT_EQ(boxes().bonusBoxQueue, (std::vector<boxQueue>{{ENUM_boxMode::_shopBox, 9}}));
        // The refusal must be logged, and the length limit below holds for each line, so the text
        // can appear there only in shortened form.
        ASSERT_FALSE(engine::Log::lines().empty());
        for (const auto& line : engine::Log::lines()) EXPECT_LT(line.size(), 300u);
    }
}

// \"-1\" keeps the queue silently, and text that is no list keeps it with a log line. Within a
// list, bad entries are skipped one by one: modes outside 0 to 6, levels outside 1 to 50, a
// fractional mode, a missing mode and a bare number. In the last text only the final entry passes,
// and the log line is still due.
INSTANTIATE_TEST_SUITE_P(
    QueueTexts, StoredQueueTest,
    ::testing::Values(
        StoredQueue{"-1", {{ENUM_boxMode::_shopBox, 9}}, false}, StoredQueue{"[]", {}, false},
        StoredQueue{"{not json", {{ENUM_boxMode::_shopBox, 9}}, true},
        StoredQueue{R"({"boxMode":1,"carIndex":2})", {{ENUM_boxMode::_shopBox, 9}}, true},
        StoredQueue{R"([{"boxMode":6,"carIndex":50},{"boxMode":0,"carIndex":1}])",
                    {{ENUM_boxMode::_secondCross, 50}, {ENUM_boxMode::_randomBox, 1}},
                    false},
        StoredQueue{R"([{"boxMode":7,"carIndex":2},{"boxMode":-1,"carIndex":2},)"
                    R"({"boxMode":1,"carIndex":0},{"boxMode":1,"carIndex":51},)"
                    R"({"boxMode":1.5,"carIndex":2},{"carIndex":2},5,{"boxMode":2,"carIndex":3}])",
                    {{ENUM_boxMode::_shopBox, 3}},
                    true}));

}  // namespace
