#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class BoardLayout;

// The board's templates, built from the layout data and the car table's view paths:
//   "ParkingLots/LotN" (the template path of each layout): the lot object with one slot object
//     per slot, in number order, then one "Covers" group holding the member covers;
//   "Prefabs/Cars/carK/isometric" and "Prefabs/Motors/motorK/isometric": the parked car of
//     level K (the car's picture is child 0, its box child 1);
//   "Prefabs/SlotBoarder": the merge highlight put on a slot.
//
// A slot object: tag "parkingLot", a box collider of the plate's size, SingleParkLotController,
// child 0 the plate number (a world text), child 1 the plate. A parked car: tag "parkedCar",
// layer 9 (the drop query's mask 512), a trigger collider, an animator with the states "Idle",
// "ZoomIn" (the new car pops up to its size), "rightMergeShake" and "leftMergeShake" (the pair of
// a merge shakes sideways, each to its own side first).
class CarTemplates {
  public:
    static constexpr const char* kSlotBoarder = "Prefabs/SlotBoarder";
    static constexpr const char* kSlotTag = "parkingLot";
    static constexpr const char* kCarTag = "parkedCar";
    static constexpr int kCarLayer = 9;
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kZoomInState = "ZoomIn";
    static constexpr float kZoomInSeconds = 0.3f;
    static constexpr float kShakeSeconds = 0.45f;
    // Parked-car templates are registered for car levels 1 to this, for both kinds of scene.
    static constexpr int kMaxCarLevels = 64;

    static constexpr engine::Vec2 kCarSize{1.7f, 1.0f};
    static constexpr engine::Color kSlotColor{0.30f, 0.33f, 0.38f, 1};
    static constexpr engine::Color kPlateColor{0.93f, 0.93f, 0.90f, 1};
    static constexpr engine::Color kCoverColor{0.83f, 0.66f, 0.18f, 1};
    static constexpr engine::Color kBoxColor{0.62f, 0.36f, 0.16f, 1};

    // Registers every template above with the world (again: the newer wins).
    static void RegisterAll(engine::World& world, const BoardLayout& layout);

    static void RegisterParkingLots(engine::World& world, const BoardLayout& layout);
    static void RegisterParkedCars(engine::World& world);
    static void RegisterSlotBoarder(engine::World& world, const BoardLayout& layout);

    // The template path of a parked car: "Prefabs/Cars/car3/isometric", with motors in the event
    // scene's shipped views.
    static std::string ParkedCarPath(int level, bool motors);
    // The colour of a car level: its row's hexColor, or grey without one.
    static engine::Color CarColor(int level);
};
