/*
 * Drives a timed run made of three coroutines that share the state of one flight. ActiveAutoMerge
 * starts the countdown and, unless one is already going, the pass; the pass compares what the
 * parking lot books on each pair of slots and hands a match to Flight. Flight notes its car and
 * home slot before it suspends and clears them when the move is over. That is how EndRun, called
 * when the countdown reaches zero, can tell an interrupted flight from a finished one and send the
 * car home.
 */
#include "gameplay/auto_merge_manager.h"

#include "core/car_repository.h"
#include "core/parents_repository.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/world.h"
#include "gameplay/board_tuning.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/returning_car_controller.h"

engine::GameObject* AutoMergeManager::FlyingCar() const {
    return flyingCar_.get();
}

void AutoMergeManager::ActiveAutoMerge() {
    // One run: a press during a run gives it its full length again and keeps its pass.
    if (!pass_.running()) pass_ = StartRoutine(PossibleToMerge());
    // The old countdown has to stop first: left running, it would go on writing secondsLeft_ and
    // call EndRun in the middle of the new run.
    timer_.stop();
    timer_ = StartRoutine(AutoMergeTimer(timer));
    SetSliderUi();
}

void AutoMergeManager::SetSliderUi() {
    if (slider != nullptr) slider->setFillAmount(1);
}

engine::Routine AutoMergeManager::AutoMergeTimer(int time) {
    int i = time;
    while (i > 0) {
        secondsLeft_ = i;
        if (slider != nullptr) slider->setFillAmount(static_cast<float>(i) / kFillDivisor);
        co_await engine::wait::seconds(kPause);
        --i;
    }
    if (slider != nullptr) slider->setFillAmount(0);
    // EndRun stops every routine of the manager, this one included, so it stays the last
    // statement.
    EndRun();
}

void AutoMergeManager::EndRun() {
    // Both values are copied before the fields are cleared below, because a stopped Flight never
    // reaches its own clean-up.
    engine::GameObject* car = flyingCar_.get();
    const int home = flyingFromSlot_;
    StopAllRoutines();
    flyingCar_ = {};
    flyingFromSlot_ = -1;
    secondsLeft_ = 0;
    if (car == nullptr) return;
    // A car still in flight is booked on the slot it left: it goes back there.
    auto* drag = car->getComponent<CarDrag>();
    if (drag == nullptr) return;
    drag->isDragging = false;
    if (ParkingLotManager* lot = ParkingLotManager::ins)
        if (lot->GetCarIndexBySlotIndex(home) >= 1)
            drag->BindToSlot(lot->GetParkingSlotByIndex(home));
    drag->SnapBack();
}

engine::GameObject* AutoMergeManager::MovableCarOn(int slot) const {
    const engine::GameObject* parent = ParentsRepository::ins != nullptr
                                           ? ParentsRepository::ins->instantiatedCarsInParking
                                           : nullptr;
    if (parent == nullptr) return nullptr;
    for (const auto& child : parent->children()) {
        if (child->isDestroyed()) continue;
        auto* drag = child->getComponent<CarDrag>();
        auto* controller = child->getComponent<ParkedCarController>();
        if (drag == nullptr || controller == nullptr || controller->isItIllusion) continue;
        // The first real car that belongs to the slot decides: if it is busy the answer is null,
        // and the search does not go on.
        if (drag->OriginSlotIndex() != slot) continue;
        // The car the book places on the slot; one that is busy is left alone.
        const bool busy = drag->isDragging || drag->isMerging || !drag->isDraggable || drag->inBox;
        return busy ? nullptr : child.get();
    }
    return nullptr;
}

engine::Routine AutoMergeManager::PossibleToMerge() {
    while (true) {
        if (ParkingLotManager* lot = ParkingLotManager::ins) {
            const int n = lot->GetParkingSlotCount();
            for (int s1 = 0; s1 <= n; ++s1) {
                for (int s2 = 0; s2 <= n; ++s2) {
                    if (s2 == s1 || ParkingLotManager::ins == nullptr) continue;
                    const int a = ParkingLotManager::ins->GetDraggableCarIndex(s1);
                    const int b = ParkingLotManager::ins->GetDraggableCarIndex(s2);
                    // With car 3 on slots 1 and 4, the pair (1, 4) flies the car from 1 to 4. The
                    // later pair (4, 1) is judged by what the lot books by then.
                    if (a < 1 || a != b || a >= CarRepository::carsLength) continue;
                    engine::GameObject* car = MovableCarOn(s1);
                    if (car != nullptr && MovableCarOn(s2) != nullptr)
                        flight_ = StartRoutine(Flight(car->handle(), s1, s2));
                    co_await engine::wait::seconds(kPause);
                }
            }
        }
        // This wait stands outside the lot check so that the loop suspends even without a lot;
        // otherwise it would spin and never give the frame back.
        co_await engine::wait::seconds(kPause);
    }
}

engine::Routine AutoMergeManager::Flight(engine::Handle<engine::GameObject> car, int fromSlot,
                                         int toSlot) {
    ParkingLotManager* lot = ParkingLotManager::ins;
    engine::GameObject* object = car.get();
    if (lot == nullptr || object == nullptr) co_return;
    const BoardTuning tuning = BoardTuning::Current();
    const engine::Vec3 slot = lot->GetSingleParkLotPosition(toSlot);
    const engine::Vec3 to{slot.x + tuning.xOffset, slot.y + tuning.yOffset,
                          ReturningCarController::kAutoMergeDepth};
    flyingCar_ = car;
    flyingFromSlot_ = fromSlot;
    co_await ReturningCarController::MoveToOtherSlot(car, object->worldPosition(), to);
    flyingCar_ = {};
    flyingFromSlot_ = -1;
}
