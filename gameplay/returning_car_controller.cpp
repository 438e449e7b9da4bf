/*
 * Moves cars in straight lines with routines that outlast the call that starts them. The recall
 * runs on its own object in steps of limited distance; the swap and auto-merge flights are static,
 * take a handle and advance an eased progress value frame by frame. A car can be destroyed during
 * a wait, so they look it up again after each one. A landed swap hands over to the placeholder, a
 * landed auto-merge to the car's own CarDrag.
 */
#include "gameplay/returning_car_controller.h"

#include <algorithm>

#include "core/parents_repository.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "gameplay/board_tuning.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"

namespace {

engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) {
    return from + (to - from) * ReturningCarController::Ease(t);
}

// Moves a flying car one frame further from `from` to `to` (t runs from 0 to 1); false when the
// car is gone.
bool StepFlight(const engine::Handle<engine::GameObject>& car, engine::Vec3 from, engine::Vec3 to,
                float& t) {
    engine::GameObject* object = car.get();
    if (object == nullptr) return false;
    // At 60 frames a second each frame adds about 0.1, so a flight lasts about ten frames, a sixth
    // of a second. The last step may pass 1; Ease clamps it, so the car stops at `to`.
    t += static_cast<float>(object->world().time().deltaTime) * ReturningCarController::kFlightRate;
    object->setWorldPosition(Lerp(from, to, t));
    return true;
}

// The car the swap left half transparent on `slot`: the first parked car bound to it, in child
// order under the parked-car parent, other than the flying car itself.
CarDrag* PlaceholderOn(int slot, const engine::GameObject& flying) {
    // Without the parents repository the flying car's own parent is searched, so this must run
    // before that car is destroyed.
    const engine::GameObject* parent = ParentsRepository::ins != nullptr
                                           ? ParentsRepository::ins->instantiatedCarsInParking
                                           : flying.parent();
    if (parent == nullptr) return nullptr;
    for (const auto& child : parent->children()) {
        if (child.get() == &flying || child->isDestroyed()) continue;
        auto* drag = child->getComponent<CarDrag>();
        if (drag != nullptr && drag->OriginSlotIndex() == slot) return drag;
    }
    return nullptr;
}

}  // namespace

float ReturningCarController::Ease(float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

void ReturningCarController::ReternCarToSlot(engine::Vec3 slotPos) {
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(false);
    // Stored before the routine starts, because ReturningCar reads its target from this field.
    slotPosition = slotPos;
    engine::Vec3& scale = gameObject().transform.localScale;
    scale = {scale.x / kRecallStartShrink, scale.y / kRecallStartShrink, scale.z};
    StartRoutine(ReturningCar());
}

engine::Routine ReturningCarController::ReturningCar() {
    while (true) {
        co_await engine::wait::seconds(kRecallStepSeconds);
        const engine::Vec3 here = gameObject().worldPosition();
        const engine::Vec3 step = slotPosition - here;
        const float length = step.length();
        // Snapping within 0.5 units prevents overshooting and keeps a zero length out of the
        // division below. From 1.2 units away the car goes to 0.7, then 0.2, and the third step
        // lands it.
        if (length <= kRecallStepUnits) {
            gameObject().setWorldPosition(slotPosition);
            world().destroy(&gameObject());
            co_return;
        }
        gameObject().setWorldPosition(here + step * (kRecallStepUnits / length));
        engine::Vec3& scale = gameObject().transform.localScale;
        scale = {scale.x * kRecallGrowth, scale.y * kRecallGrowth, scale.z};
    }
}

engine::Routine ReturningCarController::Move_Routine(engine::Handle<engine::GameObject> car,
                                                     engine::Vec3 from, engine::Vec3 to,
                                                     int slotIndex) {
    for (float t = 0; t < 1;) {
        if (!StepFlight(car, from, to, t)) co_return;
        co_await engine::wait::nextFrame();
    }
    // The last wait may have outlived the car, so the handle is resolved once more before landing.
    engine::GameObject* object = car.get();
    if (object == nullptr) co_return;
    if (CarDrag* placeholder = PlaceholderOn(slotIndex, *object)) {
        placeholder->isMerging = false;
        placeholder->MakeCarDraggable();
        if (placeholder->parkedCarController != nullptr)
            placeholder->parkedCarController->MakeItLighter();
    }
    object->world().destroy(object);
}

engine::Routine ReturningCarController::MoveToOtherSlot(engine::Handle<engine::GameObject> car,
                                                        engine::Vec3 from, engine::Vec3 to) {
    if (engine::GameObject* object = car.get())
        if (auto* drag = object->getComponent<CarDrag>()) {
            // The flight owns the car: the player cannot pick it up meanwhile.
            drag->isMerging = true;
            drag->isDraggable = false;
        }
    for (float t = 0; t < 1;) {
        if (!StepFlight(car, from, to, t)) co_return;
        co_await engine::wait::nextFrame();
    }
    engine::GameObject* object = car.get();
    if (object == nullptr) co_return;
    auto* drag = object->getComponent<CarDrag>();
    if (drag == nullptr) co_return;
    // The flags change before the two calls below, so both find the car draggable and in the
    // middle of a drag.
    drag->isMerging = false;
    drag->isDraggable = true;
    drag->isDragging = true;
    if (drag->parkedCarController != nullptr) drag->parkedCarController->RaycastChecker();
    drag->InitAutoMerge();
}
