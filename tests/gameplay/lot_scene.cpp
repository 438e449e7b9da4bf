/*
 * Prepares a parking lot scene from saved values and looks up the cars on it. SaveMaps and
 * SetLevel write to the store and therefore come before the scene is built. BuildScene only starts
 * the loading of the cars, while Build also steps until they stand.
 */
#include "tests/gameplay/lot_scene.h"

#include <optional>

#include "core/board_layout.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "store/member_ship_manager.h"
#include "tests/support/lot_scene_parts.h"

void LotSceneTest::SaveMaps(const std::string& levels, const std::string& marks) {
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, levels);
    UplayerPrefs::SetString(ENUM_prefsKeys::UndraggableCarsInParkingLotIndex, marks);
}

void LotSceneTest::SetLevel(int level) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, level);
}

void LotSceneTest::BuildScene(bool member) {
    const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
    ASSERT_TRUE(layout.has_value());
    tw.world.holdWake();
    CreateCoreObject(tw.world);
    // The membership survives scene loads: a scene built again keeps the first one.
    membership =
        MemberShipManager::ins != nullptr
            ? MemberShipManager::ins
            : tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
    // Assigned on each build, since a membership kept from an earlier scene still carries the
    // previous value, and before waking resumes.
    membership->isMember = member;
    board = BoardSceneBuilder::build(tw.world, *layout);
    tw.world.releaseWake();
    ASSERT_NE(ParkingLotManager::ins, nullptr);
    // The cars are not there yet on return; tests that set state before the loading runs call
    // BuildScene and step the world themselves.
    lot().LoadDraggableAndUndraggableCarsInTheParking();
}

void LotSceneTest::Build(bool member) {
    BuildScene(member);
    ASSERT_TRUE(tw.runUntil(1, [] { return ParkingLotManager::ins->isLoadedCar; }));
    tw.stepFrames(1);  // the parked cars wake and bind to their slots
}

ParkingLotManager& LotSceneTest::lot() const {
    return *ParkingLotManager::ins;
}

std::vector<engine::GameObject*> LotSceneTest::ParkedCars() const {
    return LiveParkedCars();
}

std::vector<engine::GameObject*> LotSceneTest::CarsOn(int slot) const {
    return ParkedCarsOn(slot);
}

engine::GameObject* LotSceneTest::CarOn(int slot) const {
    const auto cars = CarsOn(slot);
    // Two cars on one slot also give null, so a non-null result proves that the slot holds exactly
    // one.
    return cars.size() == 1 ? cars.front() : nullptr;
}

std::string LotSceneTest::Plate(int slot) const {
    return lot().GetSingleParkLotControllerBySlotIndex(slot)->PlateText();
}
