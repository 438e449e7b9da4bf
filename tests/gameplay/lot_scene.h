#pragma once

#include <string>
#include <vector>

#include "gameplay/board_scene_builder.h"
#include "tests/support/prefs_scene.h"

namespace engine {
class GameObject;
}
class MemberShipManager;
class ParkingLotManager;

// A headless board of the main game: the store, the car and level tables, the membership and
// the board part of the main scene built from the shipped layout. Build() runs the scene start
// as the game does: the maps are loaded (the game manager's start-up load) and the lot is built
// 0.5 s later. The scene has no game manager, race or boxes unless a test adds them.
class LotSceneTest : public PrefsSceneTest {
  protected:
    // Stores the two maps as saved texts (the main game's keys), before Build.
    void SaveMaps(const std::string& levels, const std::string& marks);
    // Stores the player's level (the main game's key), before Build.
    void SetLevel(int level);
    // Builds the scene, loads the maps and runs until the lot stands.
    void Build(bool member = false);
    // Builds the scene and loads the maps, but stops before the lot is built.
    void BuildScene(bool member = false);

    ParkingLotManager& lot() const;
    // The parked cars bound to a slot (by their drag component's origin slot).
    std::vector<engine::GameObject*> CarsOn(int slot) const;
    engine::GameObject* CarOn(int slot) const;
    std::string Plate(int slot) const;
    // The live parked cars under the parked-car parent.
    std::vector<engine::GameObject*> ParkedCars() const;

    BoardSceneBuilder::Board board;
    MemberShipManager* membership = nullptr;
};
