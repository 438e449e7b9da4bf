#include "gameplay/parked_car_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/parents_repository.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/car_templates.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "tests/gameplay/drag_scene.h"

namespace {

// The one car on the lot that is not bound to the slots the test filled.
engine::GameObject* NewestCar(const std::vector<engine::GameObject*>& cars) {
    return cars.empty() ? nullptr : cars.back();
}

TEST_F(DragSceneTest, ABoughtCarFallsInItsBoxOntoItsSlot) {
    Build(R"({"1":1,"2":1,"3":1})");
    lot().GenerateRandomCar(2);  // the only free slot is 4
    engine::GameObject* car = NewestCar(ParkedCars());
    ASSERT_NE(car, nullptr);
    auto* drag = car->getComponent<CarDrag>();
    auto* controller = car->getComponent<ParkedCarController>();

    EXPECT_FALSE(drag->isDraggable);
    EXPECT_TRUE(drag->inBox);
    EXPECT_TRUE(controller->isItIllusion) << "no drop or merge target while boxed";
    EXPECT_EQ(drag->OriginSlotIndex(), 4);
    EXPECT_EQ(lot().carInBoxByLotIdex, std::vector<int>{4});
    EXPECT_FALSE(car->child(0)->activeSelf()) << "the picture hides in the box";
    ASSERT_TRUE(controller->giftBox.alive());
    EXPECT_TRUE(controller->giftBox->activeSelf());
    const auto* boxSprite = controller->giftBox->getComponentInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(boxSprite->sprite,
              BoxManager::ins->boxSprite[BoxManager::SpriteIndex(ENUM_boxMode::_shopBox)]);
    EXPECT_TRUE(controller->Landing());

    // It falls by at most 0.2 units a step.
    float lastY = car->worldPosition().y;
    ASSERT_TRUE(tw.runUntil(5, [&] {
        const float y = car->worldPosition().y;
        EXPECT_LE(lastY - y, ParkedCarController::kBoxStepUnits + 1e-4f);
        lastY = y;
        return !controller->Landing();
    }));
    EXPECT_NEAR(car->worldPosition().x, Placement(4).x, 1e-4);
    EXPECT_NEAR(car->worldPosition().y, Placement(4).y, 1e-4);
    EXPECT_NEAR(car->worldPosition().z, ParkedCarController::kLandedDepth, 1e-4);
    EXPECT_EQ(drag->OriginSlotIndex(), 4);
    EXPECT_TRUE(car->getComponentInChildren<BoxController>(true)->isClickable)
        << "the landing animation made the box tappable";
}

TEST_F(DragSceneTest, ADropOnAFreeSlotBindsTheCarThereAtOnceAndForGood) {
    Build(R"({"1":1})");
    engine::GameObject* car = CarOn(1);
    DragSlotTo(1, SlotPosition(3).xy() + engine::Vec2{0, 0.2f});
    EXPECT_EQ(car->getComponent<CarDrag>()->OriginSlotIndex(), 3) << "in the frame of the drop";
    EXPECT_EQ(lot().GetCarIndexBySlotIndex(3), 1);
    tw.step(1);
    EXPECT_EQ(car->getComponent<CarDrag>()->OriginSlotIndex(), 3);
    EXPECT_EQ(car->getComponent<CarDrag>()->PreOriginSlot.get(), lot().GetParkingSlotByIndex(3));
}

// Once a car has been picked up, it is bound at rest each frame to the slot nearest to it; an
// undraggable one (racing, boxed, owned by a flight) keeps the slot it has.
TEST_F(DragSceneTest, ARestingCarIsBoundToTheNearestSlot) {
    Build(R"({"1":1,"2":1})", R"({"2":true})");
    engine::GameObject* resting = CarOn(1);
    engine::GameObject* racing = CarOn(2);
    touch.tap(*resting);  // picked up and put back
    tw.step(0.5);
    ASSERT_TRUE(resting->getComponent<ParkedCarController>()->CheckForParking);
    resting->setWorldPosition({Placement(3).x, Placement(3).y, 0});
    racing->setWorldPosition({Placement(4).x, Placement(4).y, 0});
    tw.stepFrames(1);
    EXPECT_EQ(resting->getComponent<CarDrag>()->OriginSlotIndex(), 3);
    EXPECT_EQ(racing->getComponent<CarDrag>()->OriginSlotIndex(), 2);
}

// Tints multiply the car's own colour, so a lightened car shows its colour again.
TEST_F(DragSceneTest, TintsFollowTheDraggableStateAndKeepTheCarsColour) {
    Build(R"({"1":3,"2":1})", R"({"2":true})");
    auto* draggable = CarOn(1)->getComponent<ParkedCarController>();
    auto* racing = CarOn(2)->getComponent<ParkedCarController>();
    const engine::Color own = CarTemplates::CarColor(3);
    EXPECT_EQ(racing->Picture()->color.a, 0.5f) << "a racing slot's copy is half transparent";

    draggable->MakeItDarker();
    EXPECT_EQ(draggable->Picture()->color,
              (engine::Color{own.r * 0.7f, own.g * 0.7f, own.b * 0.7f, 1}));
    draggable->MakeItLighter();
    EXPECT_EQ(draggable->Picture()->color, own);
    draggable->MakeItTransparent();
    EXPECT_EQ(draggable->Picture()->color, (engine::Color{own.r, own.g, own.b, 0.5f}));
    draggable->MakeItOpaque();
    EXPECT_EQ(draggable->Picture()->color, own);

    const engine::Color before = racing->Picture()->color;
    racing->MakeItDarker();
    racing->MakeItLighter();
    EXPECT_EQ(racing->Picture()->color, before) << "an undraggable car keeps its look";
}

}  // namespace

namespace {

engine::Color PlateOf(const ParkingLotManager& lot, int slot) {
    return lot.GetSingleParkLotControllerBySlotIndex(slot)->bigPlate->color;
}

// A free slot the drag passes over is shaded as the target and gets its own colour back, both
// when the drag moves on and when the car is dropped elsewhere.
TEST_F(DragSceneTest, APlateTheDragPassesOverKeepsItsOwnColour) {
    Build(R"({"1":1})");
    const engine::Color own = CarTemplates::kPlateColor;
    ASSERT_EQ(PlateOf(lot(), 3), own);

    touch.press(Placement(1));
    const engine::Vec3 slot3 = SlotPosition(3);
    touch.dragTo({slot3.x, slot3.y + 0.2f});
    const float shade = ParkedCarController::kSlotTargetShade;
    EXPECT_EQ(PlateOf(lot(), 3), (engine::Color{own.r * shade, own.g * shade, own.b * shade, 1}))
        << "the target is shaded";

    touch.dragTo(Placement(1));
    EXPECT_EQ(PlateOf(lot(), 3), own) << "the drag moved on";
    touch.dragTo({slot3.x, slot3.y + 0.2f});
    touch.dragTo(Placement(1));
    touch.release();
    tw.step(1);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(PlateOf(lot(), slot), own) << "slot " << slot;
}

// A level-up rebuild while a car is held takes the car's merge highlights with the cars.
TEST_F(DragSceneTest, ARebuildUnderAHeldDragLeavesNoMergeHighlight) {
    Build(R"({"1":1,"2":1,"3":1})");
    touch.press(Placement(1));
    touch.dragTo(Placement(4), 4);
    engine::GameObject* borders = ParentsRepository::ins->SlotBoarders;
    ASSERT_EQ(borders->childCount(), 2) << "the two other level-1 cars are highlighted";

    lot().LevelUpMap(false);
    tw.stepFrames(1);
    EXPECT_EQ(borders->childCount(), 0);
    touch.release();
    tw.step(1);
    EXPECT_EQ(borders->childCount(), 0);
    EXPECT_EQ(ParkingLotManager::SlotLevelsToJson(lot().usedParkingLot), R"({"1":1,"2":1,"3":1})");
}

}  // namespace
