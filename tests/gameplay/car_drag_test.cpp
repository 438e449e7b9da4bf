/*
 * Drives the dragging of parked cars with simulated touches and checks what the release point
 * leads to: merge, swap, move, race, sale or return to the slot. A press makes a copy of the car
 * on its slot, moving selects and marks a target, and the release settles the outcome. Tests build
 * the lot from a saved book, drag by slot number, and compare the book, the cars' state and the
 * coin balance afterwards. Further tests cover the order in which targets are searched, the
 * marking during a drag, a full race, closed input gates and sale prices.
 */
#include "gameplay/car_drag.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/car_templates.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/event_handle_manager.h"
#include "hud/tutorial_manager.h"
#include "tests/gameplay/drag_scene.h"

namespace {

using engine::Vec2;

// The picture of a car of that level under a grey tint of `f`.
engine::Color Shade(int level, float f) {
    // A factor of 1 gives the car's own colour and 0.7 the darker one of a car that is aimed at.
    // Alpha stays 1, so only the brightness changes.
    const engine::Color own = CarTemplates::CarColor(level);
    return {own.r * f, own.g * f, own.b * f, 1};
}

std::string Book(const ParkingLotManager& lot) {
    // The text keeps the order of the book's entries, so expected strings must match it too: after
    // the swap, slot 2 comes before slot 1.
    return ParkingLotManager::SlotLevelsToJson(lot.usedParkingLot);
}

// Where a drag of slot 1's car ends, on the level-1 lot (slots 1 and 2 above, 3 and 4 below).
enum class Outcome { merge, swap, moveToFreeSlot, race, trash, snapBack };

struct DropCase {
    const char* name;
    const char* saved;
    // A function and not a point, because the table is filled before any scene exists, and the
    // positions are known only once the lot is built.
    std::function<Vec2(DragSceneTest&)> point;
    Outcome outcome;
    const char* bookAfter;  // the book once the drop has settled
};

// gtest finds this function by its name and uses it to show the case by its title instead of as
// raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropOutcomeTest : public DragSceneTest, public ::testing::WithParamInterface<DropCase> {
  public:
    // The fixture's helpers for the case table.
    Vec2 PlacementOf(int slot) const { return Placement(slot); }
    // The position of the slot itself, as opposed to PlacementOf, where a car parked on it rests.
    Vec2 SlotPoint(int slot) const {
        const engine::Vec3 p = SlotPosition(slot);
        return {p.x, p.y};
    }
    Vec2 Start() const { return StartMarker(); }
    Vec2 Trash() const { return TrashMarker(); }
};

TEST_P(DropOutcomeTest, TheDropPointDecidesTheOutcome) {
    const DropCase& c = GetParam();
    Build(c.saved);
    engine::GameObject* dragged = CarOn(1);
    ASSERT_NE(dragged, nullptr);
    // Merge and sale destroy the dragged car, so the test keeps a handle, which can be asked
    // whether the object still lives; the plain pointer could not.
    const engine::Handle<engine::GameObject> handle = dragged->handle();
    const double coins = CoinManager::quantity;

    DragSlotTo(1, c.point(*this));
    tw.step(1);  // merge step, flights and snap-back are over

    EXPECT_EQ(Book(lot()), c.bookAfter);
    switch (c.outcome) {
        case Outcome::merge:
            // The dragged car is the one that goes, and the car on slot 2 becomes level 2.
            EXPECT_FALSE(handle.alive());
            ASSERT_NE(DragOn(2), nullptr);
            EXPECT_EQ(DragOn(2)->carIndex, 2);
            EXPECT_EQ(CarOn(1), nullptr);
            break;
        case Outcome::swap:
            ASSERT_NE(DragOn(1), nullptr);
            ASSERT_NE(DragOn(2), nullptr);
            EXPECT_EQ(DragOn(1)->carIndex, 2);
            EXPECT_EQ(DragOn(2)->carIndex, 1);
            EXPECT_TRUE(DragOn(1)->isDraggable);
            EXPECT_TRUE(DragOn(2)->isDraggable);
            break;
        case Outcome::moveToFreeSlot:
            ASSERT_TRUE(handle.alive());
            // The same object moves over and takes slot 3 as its new origin, which is where a
            // later failed drag would return it.
            EXPECT_EQ(handle->getComponent<CarDrag>()->OriginSlotIndex(), 3);
            EXPECT_NEAR(handle->worldPosition().x, PlacementOf(3).x, 1e-4);
            EXPECT_NEAR(handle->worldPosition().y, PlacementOf(3).y, 1e-4);
            break;
        case Outcome::race:
            ASSERT_TRUE(handle.alive());
            // A racing car keeps its slot: its parked body returns there, one unit of depth from
            // the slot, and cannot be dragged while it stands for the racing car.
            EXPECT_NE(RacePathManager::ins->GetRaceCarBySlot(1), nullptr);
            EXPECT_EQ(lot().undraggableCarsByLotIndex.count(1), 1u);
            EXPECT_FALSE(handle->getComponent<CarDrag>()->isDraggable);
            EXPECT_NEAR(handle->worldPosition().x, PlacementOf(1).x, 1e-4);
            EXPECT_NEAR(handle->worldPosition().y, PlacementOf(1).y, 1e-4);
            EXPECT_NEAR(handle->worldPosition().z, SlotPosition(1).z - 1, 1e-4);
            break;
        case Outcome::trash:
            EXPECT_FALSE(handle.alive());
            EXPECT_DOUBLE_EQ(CoinManager::quantity - coins,
                             CarRepository::GetCarByIndex(1).initialCost);
            break;
        case Outcome::snapBack: {
            ASSERT_TRUE(handle.alive());
            const auto* drag = handle->getComponent<CarDrag>();
            // The car has to be fully usable again: a merging flag left set or a wrong origin
            // would spoil the next drag.
            EXPECT_TRUE(drag->isDraggable);
            EXPECT_FALSE(drag->isMerging);
            EXPECT_EQ(drag->OriginSlotIndex(), 1);
            const engine::Vec3 at = handle->worldPosition();
            EXPECT_NEAR(at.x, PlacementOf(1).x, 1e-4);
            EXPECT_NEAR(at.y, PlacementOf(1).y, 1e-4);
            EXPECT_NEAR(at.z, CarDrag::kRestingDepth, 1e-4);
            break;
        }
    }
    // Only a sale changes the balance; a merge, for example, costs and pays nothing.
    if (c.outcome != Outcome::trash) EXPECT_DOUBLE_EQ(CoinManager::quantity, coins);
    // The drag's copy never outlives the drop.
    for (engine::GameObject* car : ParkedCars())
        EXPECT_FALSE(car->getComponent<ParkedCarController>()->isItIllusion) << car->name;
}

// The table's functions take the base fixture because the case type is declared before the derived
// one. The cast is valid since only DropOutcomeTest runs these cases.
DropOutcomeTest& Self(DragSceneTest& t) {
    return static_cast<DropOutcomeTest&>(t);
}

const DropCase kDrops[] = {
    {"MergeOntoAnEqualCar", R"({"1":1,"2":1})",
     [](DragSceneTest& t) { return Self(t).PlacementOf(2); }, Outcome::merge, R"({"2":2})"},
    {"MergeHalfACarAwayFromTheTarget", R"({"1":1,"2":1})",
     [](DragSceneTest& t) {
         // Half a unit beside the target still counts as aiming at it.
         return Self(t).PlacementOf(2) + Vec2{-0.5f, 0};
     },
     Outcome::merge, R"({"2":2})"},
    {"SwapWithACarOfAnotherLevel", R"({"1":1,"2":2})",
     [](DragSceneTest& t) { return Self(t).PlacementOf(2); }, Outcome::swap, R"({"2":1,"1":2})"},
    {"MoveToAFreeSlot", R"({"1":1})",
     [](DragSceneTest& t) {
         return Self(t).SlotPoint(3) + Vec2{0, 0.2f};
     },
     Outcome::moveToFreeSlot, R"({"3":1})"},
    {"RaceOnTheStartMarker", R"({"1":1})", [](DragSceneTest& t) { return Self(t).Start(); },
     Outcome::race, R"({"1":1})"},
    {"SellOnTheTrash", R"({"1":1})", [](DragSceneTest& t) { return Self(t).Trash(); },
     Outcome::trash, "{}"},
    {"SnapBackBesideItsOwnCopy", R"({"1":1,"2":3})",
     [](DragSceneTest& t) {
         // The drop lies a quarter of a unit from the car's own copy, which has the same level. It
         // must not be taken for a merge partner.
         return Self(t).PlacementOf(1) + Vec2{0.25f, 0};
     },
     Outcome::snapBack, R"({"1":1,"2":3})"},
    {"SnapBackOutOfEveryReach", R"({"1":1})",
     [](DragSceneTest& t) {
         return Self(t).PlacementOf(1) + Vec2{1.2f, -0.2f};
     },
     Outcome::snapBack, R"({"1":1})"},
    {"SnapBackOnAFullSlot", R"({"1":1,"3":2})",
     [](DragSceneTest& t) {
         // At this distance the level 2 car is not chosen for a swap, and its slot is no target
         // either because it is taken, so the car goes home.
         return Self(t).PlacementOf(3) + Vec2{0.75f, 0};
     },
     Outcome::snapBack, R"({"1":1,"3":2})"},
};

INSTANTIATE_TEST_SUITE_P(Drops, DropOutcomeTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The drag search once counted the dragged car itself, so whether an equal car half a car away
// could be chosen depended on which car the scene listed first.
class DragSearchOrderTest : public DragSceneTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(DragSearchOrderTest, AnEqualCarWithinReachMergesWhateverTheOrder) {
    Build(GetParam());
    // About 0.58 from the target car. The two saved books hold the same cars in opposite order,
    // and both must end as one level 2 car.
    DragSlotTo(1, Placement(2) + Vec2{-0.5f, 0.3f});
    tw.step(0.5);
    EXPECT_EQ(Book(lot()), R"({"2":2})");
}

INSTANTIATE_TEST_SUITE_P(SavedOrders, DragSearchOrderTest,
                         ::testing::Values(R"({"1":1,"2":1})", R"({"2":1,"1":1})"));

TEST_F(DragSceneTest, TheStartMarkerIsSearchedBeforeANearerFreeSlot) {
    Build(R"({"1":1})");
    const engine::Vec3 slot = SlotPosition(3);
    const Vec2 drop{slot.x + 0.5f, slot.y + 0.2f};
    // The marker is moved to 0.9 from the drop point, while the free slot is only about 0.54 away.
    // A search for the nearest target would move the car to slot 3, so the race entry proves that
    // the marker comes first.
    tw.world.findWithTag(ParkedCarController::kStartPointMarkerTag)
        ->setWorldPosition({drop.x, drop.y + 0.9f, 0});
    DragSlotTo(1, drop);
    EXPECT_NE(RacePathManager::ins->GetRaceCarBySlot(1), nullptr);
    EXPECT_EQ(Book(lot()), R"({"1":1})");
}

TEST_F(DragSceneTest, TheDraggedCarFollowsThePointerAndMarksItsTargets) {
    Build(R"({"1":1,"2":1})");
    engine::GameObject* car = CarOn(1);
    auto* controller = car->getComponent<ParkedCarController>();
    // The press alone already creates the copy, before any movement.
    touch.press(*car);
    ASSERT_TRUE(controller->carIllusionWhileDragging.alive());
    EXPECT_TRUE(
        controller->carIllusionWhileDragging->getComponent<ParkedCarController>()->isItIllusion);

    touch.dragTo(Placement(2));
    EXPECT_TRUE(car->getComponent<CarDrag>()->isDragging);
    EXPECT_NEAR(car->worldPosition().z, CarDrag::kDraggedDepth, 1e-4);
    EXPECT_TRUE(board.trash->activeSelf()) << "the bin shows while a car is dragged";
    // The selected object is the car itself here, not its slot, and the marking is a darker tint.
    EXPECT_EQ(controller->selectedObj.get(), CarOn(2));
    EXPECT_EQ(CarOn(2)->getComponent<ParkedCarController>()->Picture()->color, Shade(1, 0.7f));

    // Moving on has to undo the old marking before it sets the new one. A free slot is marked by
    // its size, not by a tint.
    touch.dragTo(SlotPosition(3).xy() + Vec2{0, 0.2f});
    EXPECT_EQ(CarOn(2)->getComponent<ParkedCarController>()->Picture()->color, Shade(1, 1))
        << "a car no longer aimed at is lightened back to its own colour";
    engine::GameObject* slot3 = lot().GetParkingSlotByIndex(3);
    EXPECT_EQ(controller->selectedObj.get(), slot3);
    EXPECT_EQ(slot3->transform.localScale, controller->scaledScale);

    // This point is out of reach of any target, so the slot must shrink back although nothing new
    // is selected.
    touch.dragTo(Placement(1) + Vec2{1.2f, -0.2f});
    EXPECT_EQ(slot3->transform.localScale, controller->normalScale);
    touch.release();
}

TEST_F(DragSceneTest, AFullRaceShowsItsMessageForTwoSecondsAndTheCarSnapsBack) {
    Build(R"({"1":1,"2":2})");
    ASSERT_EQ(RacePathLimitationManager::ins->GetRacePathCapacity(), 1);
    // The first car takes the only race seat, which leaves none for the second. A successful start
    // shows no message.
    DragSlotTo(1, StartMarker());
    ASSERT_EQ(RacePathLimitationManager::ins->GetRacePathCapacity(), 0);
    EXPECT_EQ(Message(), "");

    DragSlotTo(2, StartMarker());
    EXPECT_EQ(Message(), CarDrag::kNoRaceSeatMessage);
    EXPECT_EQ(RacePathManager::ins->GetRaceCarBySlot(2), nullptr);
    tw.step(1.9);
    EXPECT_EQ(Message(), CarDrag::kNoRaceSeatMessage);
    // 1.9 s and 0.15 s make 2.05 s, just past the two seconds for which the message stands.
    tw.step(0.15);
    EXPECT_EQ(Message(), "");
    ASSERT_NE(DragOn(2), nullptr);
    EXPECT_TRUE(DragOn(2)->isDraggable);
    EXPECT_NEAR(CarOn(2)->worldPosition().x, Placement(2).x, 1e-4);
    EXPECT_NEAR(CarOn(2)->worldPosition().y, Placement(2).y, 1e-4);
    EXPECT_EQ(Book(lot()), R"({"1":1,"2":2})");
}

TEST_F(DragSceneTest, ClosedGatesLeaveTheCarWhereItIs) {
    Build(R"({"1":1})");
    const Vec2 home = CarOn(1)->worldPosition().xy();
    for (int gate = 0; gate < 3; ++gate) {
        SCOPED_TRACE(gate);
        // The three lines set all gates anew in each round, so exactly one is closed at a time:
        // the mouse, then the object lock, then the tour at step 10.
        EventHandleManager::ins->activeMouse = gate != 0;
        TutorialManager::ins->lockObject = gate == 1;
        SetTour(gate == 2 ? 10 : 0);
        touch.press(*CarOn(1));
        touch.dragTo(StartMarker());
        EXPECT_FALSE(DragOn(1)->isDragging);
        EXPECT_EQ(CarOn(1)->worldPosition().xy(), home);
        // The release ends the touch, and the half second lets the board settle before the next
        // gate is tried.
        touch.release();
        tw.step(0.5);
    }
    EXPECT_EQ(RacePathManager::ins->GetCarInRace(), 0);
    // A refused press must not leave a copy of the car on the slot.
    EXPECT_FALSE(CarOn(1)->getComponent<ParkedCarController>()->carIllusionWhileDragging.alive());
}

// Trash sales: the distance search pays the event game a fiftieth of the price; the tour's point
// query always pays the full price.
struct SaleCase {
    const char* name;
    ENUM_raceType scene;
    bool byPointQuery;
    // What the car's price is divided by: 1 pays it in full, 50 a fiftieth.
    double divisor;
};

void PrintTo(const SaleCase& c, std::ostream* os) {
    *os << c.name;
}

class TrashSaleTest : public DragSceneTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(TrashSaleTest, TheBalanceRisesByThePriceAndTheSlotIsFree) {
    const SaleCase& c = GetParam();
    GameManager::enumRaceType = c.scene;
    Build(R"({"1":3})");
    const double before = CoinManager::quantity;
    const double price = CarRepository::GetCarByIndex(3).initialCost;
    // Checks the price rule by itself first, so a wrong balance further down points to the sale
    // and not to the formula.
    EXPECT_DOUBLE_EQ(CarDrag::SalePrice(3, c.byPointQuery), price / c.divisor);

    engine::GameObject* car = CarOn(1);
    touch.press(*car);
    touch.dragTo(TrashMarker());
    if (c.byPointQuery) {
        // The tour's board step starts while the car is over the bin.
        car->getComponent<ParkedCarController>()->RaycastChecker();
        // The point query must already have found the bin before the tour step changes, since the
        // release then relies on this flag.
        ASSERT_TRUE(car->getComponent<ParkedCarController>()->isinTriggerWithTrash);
        SetTour(7, 2);
    }
    touch.release();
    // The money and the free slot are there right after the release; only the car object needs one
    // more frame to disappear.
    EXPECT_DOUBLE_EQ(CoinManager::quantity - before, price / c.divisor);
    EXPECT_TRUE(lot().usedParkingLot.empty());
    tw.stepFrames(1);
    EXPECT_TRUE(CarsOn(1).empty());
}

// The two event rows differ only in how the bin was found: by distance the sale pays a fiftieth,
// by point query the full price.
INSTANTIATE_TEST_SUITE_P(
    Sales, TrashSaleTest,
    ::testing::Values(SaleCase{"MainByDistance", ENUM_raceType::central, false, 1},
                      SaleCase{"EventByDistance", ENUM_raceType::space, false, 50},
                      SaleCase{"MainByPointQuery", ENUM_raceType::central, true, 1},
                      SaleCase{"EventByPointQuery", ENUM_raceType::space, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
