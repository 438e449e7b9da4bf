#pragma once

#include <string>
#include <vector>

#include "core/enum_box_mode.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/trigger_handler.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CarDrag;

// The board side of one parked car: it finds the drop target while the car is dragged (by
// distances, or by a point query during the tour's board steps), tints the target car and slot,
// plays the car's one-shot sounds, lands a car that arrives in a box onto its slot, and keeps the
// car bound to the slot it stands on.
//
// A copy (isItIllusion: the half-transparent car left at the origin during a drag, or a car still
// in its box) is never a drop or merge target: dropping on it snaps back.
class ParkedCarController : public engine::Behaviour, public engine::TriggerHandler {
  public:
    static constexpr const char* kCarTag = "parkedCar";
    static constexpr const char* kSlotTag = "parkingLot";
    static constexpr const char* kStartPointTag = "StartPoint";
    static constexpr const char* kTrashTag = "trash";
    static constexpr const char* kStartPointMarkerTag = "StartPointDistanceHandler";
    static constexpr const char* kTrashMarkerTag = "trashDistanceHandler";
    static constexpr int kRaycastMask = 512;  // layer 9, the cars, start point and bin
    static constexpr float kRaycastMinDepth = -0.31f;
    static constexpr float kCopyAlpha = 0.5f;
    static constexpr float kDarkShade = 0.7f;
    static constexpr float kSlotTargetShade = 150 / 255.f;  // a free slot as the drop target
    static constexpr double kBoxStepSeconds = 0.01;
    static constexpr float kBoxStepUnits = 0.2f;
    static constexpr float kLandedDepth = -0.3f;

    // What the last distance search chose as the drop target.
    enum class Target { none, car, startPoint, slot, trash };

    CarDrag* carDrag = nullptr;                              // the sibling, taken in Awake
    engine::AudioSource* audioSource = nullptr;              // taken in Awake; may be missing
    engine::Handle<engine::GameObject> desiredSlotPosition;  // the slot a boxed car falls to
    int mask = kRaycastMask;
    engine::Handle<engine::Collider> isLighter;           // the car darkened by the point query
    engine::Vec3 normalScale{0.1396639f, 0.1396639f, 1};  // a slot plate when idle
    engine::Vec3 scaledScale{0.1578202f, 0.1578202f, 1};  // and as the drop target
    // The picture's tint, read in Awake, and the base of the alpha changes. Tints multiply the
    // picture's own colour (its colour at creation): opaque white shows the car as it is.
    engine::Color color;
    bool isInTriggerWithStartPoint = false;
    bool isinTriggerWithTrash = false;
    bool isInTriggerWithSameCar = false;
    bool isInTriggerWithAnotherCar = false;
    bool isFirstTime = true;  // the first slot contact binds the car
    bool isItIllusion = false;
    bool isItFirstCross = false;
    bool isItSecondCross = false;
    bool isItReward = false;
    engine::Handle<engine::GameObject> carIllusionWhileDragging;
    engine::Handle<engine::GameObject> giftBox;       // the box child; found in Awake when unset
    engine::Handle<ParkedCarController> selectedCar;  // the car darkened as merge or swap target
    std::vector<engine::Handle<engine::GameObject>> startPoint;  // collected when empty
    std::vector<engine::Handle<engine::GameObject>> trashPoint;
    engine::Handle<engine::GameObject> selectedObj;
    Target selectedKind = Target::none;
    bool CheckForParking = false;

    void Awake() override;
    // The slot rebind (see the source).
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    std::string className() const override { return "ParkedCarController"; }

    // The point query at the car (layer mask `mask`, minimum depth -0.31): sets the target flags
    // and the mechanisms' pending pair, and darkens a hit car. Also run by the auto-merge flight.
    void RaycastChecker();
    // The distance search over cars, race start markers, free slots and trash markers, in that
    // order; sets selectedObj and tints it. The dragged car itself is never a candidate; every
    // car counts within DistanceTolleranceCarMax, and in every group the nearest accepted
    // candidate wins (the later one on a tie).
    void DistanceChecker(bool IsFast);

    void MakeItTransparent();
    void MakeItOpaque();
    // A draggable car's picture turns grey (its alpha kept); `color` becomes opaque white.
    void MakeItDarker();
    // A draggable car's picture turns opaque white.
    void MakeItLighter();

    // Lands this car, created above the lot, in a box of that kind onto slot number `slot`,
    // which the caller has occupied: the car is undraggable and a copy until the box opens.
    void DroppOffRandomBox(int slot, ENUM_boxMode boxMode);
    // The half-transparent copy of this car left at the point while it is dragged.
    void MakeCarIllusionWhileDragging(float x, float y, float z);

    void InactiveTriggerFlag();
    // A slot target gets its idle scale and its plate's own colour back.
    void RefreshFreeCarLot();
    // A car target in selectedCar is lightened.
    void RefreshDestinationColor();

    void PlayMergeSound();
    void PlayChangeSound();
    void PlayDropToRace();

    // The car's picture (child 0's sprite renderer, or the object's own); null when none.
    engine::SpriteRenderer* Picture() const;
    // The tint the picture shows now (its colour over its own colour).
    engine::Color Tint() const;
    // The box landing runs.
    bool Landing() const { return landing_.running(); }

  private:
    engine::Routine FallToSlot(engine::Handle<engine::GameObject> slot);
    void Rebind();
    void Select(engine::GameObject* object, Target kind);
    void ApplyColor(engine::Color picture);

    engine::RoutineHandle landing_;
    engine::Color base_;  // the picture's own colour, read in Awake
};
