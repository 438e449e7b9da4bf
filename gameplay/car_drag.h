#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/touch_handler.h"

namespace engine {
class GameObject;
}
class ParkedCarController;
class SingleParkLotController;

// The player's hand on one parked car: press, drag, release and the recall tap. A drag ends in
// one of six outcomes: a merge with a car of the same level, a swap with a car of another level,
// the race, a move to a free slot, a sale on the trash, or a snap-back to the car's own slot.
// The drop target is found by ParkedCarController: by distances, or by a point query at the car
// during tour steps whose guide type is 2. Every change of the book goes through
// ParkingLotManager.
//
// Board input is ignored while EventHandleManager::activeMouse is false or the tour reserves the
// board (TutorialManager::lockObject). The tour steps 9 to 13 restrict what a press, a drag, a
// release and a tap may do (see the handlers).
//
// Depths: a parked car stands at slot z - 1, a dragged car at -1, the copy left at the origin
// and a car that snapped back at -0.3, a released car at 0 until its drop is resolved.
class CarDrag : public engine::Behaviour, public engine::TouchHandler {
  public:
    static constexpr const char* kNoRaceSeatMessage = "No More Empty Raceline!";
    static constexpr float kMessageSeconds = 2;
    static constexpr float kDraggedDepth = -1;
    static constexpr float kRestingDepth = -0.3f;
    static constexpr float kReleasedDepth = 0;
    static constexpr float kSnapBackRate = 4;          // progress per second of the snap-back
    static constexpr double kBackToParkingPoll = 0.2;  // seconds between two looks
    static constexpr double kEventSaleDivisor = 50;
    static constexpr float kUndraggableAlpha = 0.5f;

    ParkedCarController* parkedCarController = nullptr;  // the sibling, taken in Awake
    engine::Vec3 dist;  // the car's screen position at the press; its depth is kept while dragging
    engine::Vec2 pos;   // pointer minus dist at the press: the grab offset
    bool backToParking = false;  // the car was recalled from the race
    bool tutorialLvl12Check = false;
    bool tutorialLvl11Check = false;
    // The slot the car belongs to, and the last slot the per-frame rebind found.
    engine::Handle<engine::GameObject> PreOriginSlot;
    engine::Handle<engine::GameObject> originSlot;
    bool isDraggable = true;  // false while racing, in a box, merging or moving back
    bool inBox = false;
    bool isDragging = false;
    bool isMerging = false;      // a merge, swap, flight or snap-back owns the car
    int carIndex = 0;            // the car level, set in the car's template
    bool MouseAsButton = false;  // the release that follows was consumed by a tap

    void Awake() override;
    std::string className() const override { return "CarDrag"; }

    // Tour steps 9 to 12 and the gates refuse the press; otherwise the grab offset is taken and
    // a draggable car leaves its copy at the origin and highlights the cars it can merge with.
    // Nothing thrown here leaves the press.
    void OnPointerPress() override;
    // Each frame while held: the car follows the pointer at depth -1 and the target is tinted.
    void OnPointerDrag() override;
    // The recall of a racing car: its parked copy is tapped.
    void OnPointerTap() override;
    // Resolves the drop (see the source for the tour steps 10 to 12). Errors of the book's
    // operations are not caught here.
    void OnPointerRelease() override;

    // isDraggable true and the car opaque.
    void MakeCarDraggable();
    // isDraggable false and the car half transparent.
    void MakeCarUndraggable();
    // A parked view of this car's level at the point, under the parked-car parent, that flies to
    // this car and then disappears. Returns it (null when the level has no view).
    engine::GameObject* MakeNewCarToSlot(float x, float y, float z);
    // Started by the tour's presenter: looks at backToParking at once and then every 0.2 s, and
    // calls callBack(true) once it is set.
    engine::Routine BackToParking(std::function<void(bool)> callBack);
    // The tour's skip performs the recall itself; the next release is consumed.
    void SetBackToParkingFromTutorial();
    // The end of an auto-merge flight: the car merges with the car below it when the flight's
    // point query chose one and the merge takes both; otherwise it snaps back. The flight's
    // dragging mark is cleared either way.
    void InitAutoMerge();

    // Moves the car back onto its origin slot (PreOriginSlot when the origin is missing): the car
    // is owned (isMerging, undraggable) until it is there, at depth -0.3.
    void SnapBack();
    bool SnappingBack() const { return snapBack_.running(); }

    // Both slot marks point at the slot (the car now stands on it).
    void BindToSlot(engine::GameObject* slot);
    // originSlot, or PreOriginSlot when the origin is missing.
    engine::GameObject* HomeSlot() const;
    // The slot component and number of originSlot; null and -1 when it is missing or no slot.
    SingleParkLotController* OriginSlotController() const;
    int OriginSlotIndex() const;

    // Where a car stands on a slot object: its position plus (xOffset, yOffset), at depth z.
    static engine::Vec3 SlotPlacement(const engine::GameObject& slot, float z);
    // The coins a sold car of that level brings: its initialCost, divided by 50 in the event
    // game unless `fullPrice` (the point-query sale keeps the full price in both games).
    static double SalePrice(int level, bool fullPrice);

  private:
    bool BoardOpen() const;
    int TourStep() const;
    int GuideType() const;
    void ResolveByDistance();
    void ResolveByPointQuery();
    // The drop on the race start; false when no seat is free (the caller shows the message).
    bool SendToRace();
    void Sell(bool fullPrice);
    void MergeWith(engine::GameObject* target);
    void SwapWith(engine::GameObject* target);
    void ShowNoSeatMessage();
    engine::Routine MoveBack(engine::Vec3 from, engine::Vec3 to);

    engine::RoutineHandle snapBack_;
};
