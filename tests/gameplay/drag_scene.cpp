/*
 * Builds the scene that the drag and merge tests run in and gives them shortcuts to act on it.
 * Build writes the two lot maps to the store, assembles the managers, board, race track, HUD and
 * merge part, then loads the cars and steps until they stand. The other helpers go through the
 * managers' static instances or the board it filled, so they are usable only after Build. The
 * lookups build on each other: CarsOn feeds CarOn, which feeds DragOn and DragSlotTo.
 */
#include "tests/gameplay/drag_scene.h"

#include <optional>

#include "core/board_layout.h"
#include "core/coin_manager.h"
#include "core/level_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "gameplay/board_tuning.h"
#include "gameplay/car_drag.h"
#include "gameplay/changing_mechanism.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_track_builder.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_scene_builder.h"
#include "hud/tutorial_manager.h"
#include "store/member_ship_manager.h"
#include "tests/support/lot_scene_parts.h"

void DragSceneTest::SetUp() {
    PrefsSceneTest::SetUp();
    // Both mechanisms keep their cars in static state, so it is cleared before and after a test;
    // otherwise one test could see cars of a scene that is gone.
    MergingMechanism::ClearCars();
    ChangingMechanism::ClearCars();
}

void DragSceneTest::TearDown() {
    MergingMechanism::ClearCars();
    ChangingMechanism::ClearCars();
    PrefsSceneTest::TearDown();
}

void DragSceneTest::Build(const std::string& levels, const std::string& marks) {
    // Written first, because the load further down reads the lot from these rows.
    UplayerPrefs::SetString(UplayerPrefs::SceneKey(ENUM_prefsKeys::CarsInTheParkingLot,
                                                   ENUM_eventPrefsKeys::CarsInTheParkingLot_e),
                            levels);
    UplayerPrefs::SetString(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex,
                               ENUM_eventPrefsKeys::UndraggableCarsInParkingLotIndex_e),
        marks);
    const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
    // Checked before holdWake, so a missing layout does not leave the world held. A failed ASSERT
    // ends only this function, not the calling test.
    ASSERT_TRUE(layout.has_value());

    // Waking is held until the whole scene is put together, so that components find each other
    // whatever the order of creation.
    tw.world.holdWake();
    engine::GameObject* core = CreateCoreObject(tw.world);
    core->addComponent<CoinManager>();
    core->addComponent<LevelManager>();
    tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
    board = BoardSceneBuilder::build(tw.world, *layout);
    RaceTrackBuilder::build(tw.world, *layout, board.managers);
    HudSceneBuilder::Build(tw.world);
    merge = DragSceneBuilder::build(tw.world);
    tw.world.releaseWake();

    // Set after the managers wake, so tests start from 1000 coins whatever the store holds.
    CoinManager::quantity = 1000;
    LevelManager::ins->LoadCurrentLevelIndexAndXp();
    lot().LoadDraggableAndUndraggableCarsInTheParking();
    ASSERT_TRUE(tw.runUntil(1, [] { return ParkingLotManager::ins->isLoadedCar; }));
    tw.stepFrames(2);  // the parked cars wake and the seat column stands
    ASSERT_NE(RacePathLimitationManager::ins, nullptr);
}

ParkingLotManager& DragSceneTest::lot() const {
    return *ParkingLotManager::ins;
}

std::vector<engine::GameObject*> DragSceneTest::ParkedCars() const {
    return LiveParkedCars();
}

std::vector<engine::GameObject*> DragSceneTest::CarsOn(int slot) const {
    return ParkedCarsOn(slot);
}

// Copies share the slot with the real car, so they are passed over; a slot with nothing but copies
// gives null.
engine::GameObject* DragSceneTest::CarOn(int slot) const {
    for (engine::GameObject* car : CarsOn(slot))
        if (!car->getComponent<ParkedCarController>()->isItIllusion) return car;
    return nullptr;
}

CarDrag* DragSceneTest::DragOn(int slot) const {
    engine::GameObject* car = CarOn(slot);
    return car != nullptr ? car->getComponent<CarDrag>() : nullptr;
}

engine::Vec3 DragSceneTest::SlotPosition(int slot) const {
    return lot().GetSingleParkLotPosition(slot);
}

// Adds the default tuning offsets to the slot's position, because a parked car does not stand
// exactly on it.
engine::Vec2 DragSceneTest::Placement(int slot) const {
    const BoardTuning tuning;
    const engine::Vec3 p = SlotPosition(slot);
    return {p.x + tuning.xOffset, p.y + tuning.yOffset};
}

engine::Vec2 DragSceneTest::StartMarker() const {
    return tw.world.findWithTag(ParkedCarController::kStartPointMarkerTag)->worldPosition().xy();
}

engine::Vec2 DragSceneTest::TrashMarker() const {
    return board.trash->worldPosition().xy();
}

void DragSceneTest::DragSlotTo(int slot, engine::Vec2 point) {
    engine::GameObject* car = CarOn(slot);
    // On an empty slot this returns before any touch is sent, and the test itself carries on.
    ASSERT_NE(car, nullptr) << "no car on slot " << slot;
    touch.press(*car);
    touch.dragTo(point);
    touch.release();
}

// Changes the state in memory only; nothing is written to the store here.
void DragSceneTest::SetTour(int step, int guideType) {
    TutorialManager::ins->currentTutorialState.id = step;
    TutorialManager::ins->currentTutorialState.guide_type = guideType;
}

std::string DragSceneTest::Message() const {
    const GameHudController* bar = GameHudController::ins;
    // activeInHierarchy also covers a hidden parent, so old text on a panel that is not showing
    // counts as no message.
    if (bar == nullptr || bar->warningMsg == nullptr || !bar->warningMsg->activeInHierarchy())
        return "";
    return bar->messageText != nullptr ? bar->messageText->text : "";
}
