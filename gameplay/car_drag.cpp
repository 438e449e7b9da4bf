/*
 * Handles the touch callbacks of one parked car and turns them into moves on the board. A press
 * stores the grab offset, each drag event places the car from it and refreshes the drop target,
 * and the release hands over to one of two resolvers, which merge, swap, race, move, sell or call
 * SnapBack. A tap on the copy of a racing car brings that car home and marks the following release
 * as consumed. isDraggable and isMerging tie the handlers together: a car that races or is being
 * moved fails their checks, so no second drop starts on it.
 */
#include "gameplay/car_drag.h"

#include <exception>

#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/not_built_yet.h"
#include "core/parents_repository.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "gameplay/board_tuning.h"
#include "gameplay/car_controller.h"
#include "gameplay/changing_mechanism.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"
#include "gameplay/returning_car_controller.h"
#include "gameplay/single_park_lot_controller.h"
#include "gameplay/trash_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/particle_manager.h"
#include "hud/tutorial_manager.h"

namespace {

// Tour steps that restrict the board (the merge, race, box and recall steps of the first tour).
constexpr int kBoxStep = 9;
constexpr int kRaceStepBeforeRecall = 10;
constexpr int kRecallStep = 11;
constexpr int kSecondMergeStep = 12;
constexpr int kPointQueryGuide = 2;
constexpr int kTourSlot = 1;  // the slot whose car the recall and second merge steps watch

}  // namespace

void CarDrag::Awake() {
    if (parkedCarController == nullptr)
        parkedCarController = gameObject().getComponent<ParkedCarController>();
}

// 0 stands for no tour and equals none of the step constants, so the step checks in the handlers
// let everything through.
int CarDrag::TourStep() const {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

int CarDrag::GuideType() const {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialGuideType()
                                           : 0;
}

// The two managers count in opposite ways when absent: without an EventHandleManager the board is
// closed, without a TutorialManager it is unlocked.
bool CarDrag::BoardOpen() const {
    return EventHandleManager::ins != nullptr && EventHandleManager::ins->activeMouse &&
           (TutorialManager::ins == nullptr || !TutorialManager::ins->lockObject);
}

void CarDrag::OnPointerPress() {
    // A consumed release belongs to the touch whose tap consumed it: a new touch starts clean, so
    // a recall whose release the tour step swallowed never swallows the next drop.
    MouseAsButton = false;
    try {
        const int step = TourStep();
        if (step >= kBoxStep && step <= kSecondMergeStep) return;
        if (EventHandleManager::ins == nullptr || TutorialManager::ins == nullptr ||
            ParkingLotManager::ins == nullptr || OriginSlotController() == nullptr)
            return;
        if (!BoardOpen()) return;

        const engine::CameraView view = engine::Camera::mainView(world());
        dist = view.worldToScreen(gameObject().worldPosition());
        const engine::Vec2 pointer = engine::Input::of(world()).pointerScreenPosition();
        // A press at pointer (310, 215) with the car at (300, 200) on screen gives pos (10, 15).
        // Dragging to (410, 215) then yields (400, 200), so the car keeps its place under the
        // pointer instead of jumping its centre to it.
        pos = pointer - dist.xy();

        if (isDraggable) {
            const BoardTuning tuning = BoardTuning::Current();
            const engine::Vec3 slot = originSlot->worldPosition();
            if (parkedCarController != nullptr)
                parkedCarController->MakeCarIllusionWhileDragging(
                    slot.x + tuning.xOffset, slot.y + tuning.yOffset, kRestingDepth);
            ParkingLotManager::ins->MakeBordeInParkingByIndex(carIndex, OriginSlotIndex());
        }
    } catch (const std::exception&) {
        // A press never fails outward: the car simply does not pick up.
    }
}

void CarDrag::OnPointerDrag() {
    const int step = TourStep();
    if (step == kRaceStepBeforeRecall || step == kRecallStep) return;
    if (step == kSecondMergeStep && tutorialLvl12Check) return;
    if (!isDraggable || !BoardOpen()) return;

    if (TrashController::ins != nullptr) TrashController::ins->ShowTrashBin();
    isDragging = true;

    const engine::CameraView view = engine::Camera::mainView(world());
    const engine::Vec2 pointer = engine::Input::of(world()).pointerScreenPosition();
    // dist.z supplies the depth that the pointer lacks. The resulting z is then replaced, so the
    // car sits at the dragged depth whatever depth it was picked up from.
    engine::Vec3 point = view.screenToWorld({pointer.x - pos.x, pointer.y - pos.y, dist.z});
    point.z = kDraggedDepth;
    gameObject().setWorldPosition(point);

    if (parkedCarController == nullptr) return;
    // OnPointerRelease chooses its resolver by the same guide type, so the finder used here and
    // the resolver there have to stay paired.
    if (GuideType() == kPointQueryGuide)
        parkedCarController->RaycastChecker();
    else
        parkedCarController->DistanceChecker(false);
}

void CarDrag::OnPointerTap() {
    if (!BoardOpen()) return;
    const int step = TourStep();
    if (step == kBoxStep || step == kRaceStepBeforeRecall || step == kSecondMergeStep) return;
    if (step == kRecallStep) {
        // The recall step looks at one tap per car, racing or not.
        if (tutorialLvl11Check) return;
        tutorialLvl11Check = true;
    }
    // A racing car's parked copy is undraggable but not owned, since SendToRace clears isDraggable
    // and leaves isMerging alone. Boxed cars and flight copies are undraggable too, so inBox and
    // isMerging are needed to tell them apart.
    if (isDraggable || isMerging || inBox) return;
    if (RacePathManager::ins == nullptr || ParkingLotManager::ins == nullptr) return;

    const int slot = OriginSlotIndex();
    CarController* racing = RacePathManager::ins->GetRaceCarBySlot(slot);
    if (racing == nullptr) return;  // a copy that never raced (the drag copy, a swap placeholder)
    // The track position is taken before RemoveFromRace, because the flight home starts there and
    // the racing car may be gone afterwards.
    const engine::Vec3 from = racing->gameObject().worldPosition();
    RacePathManager::ins->RemoveFromRace(slot);
    MakeNewCarToSlot(from.x, from.y, from.z);
    MakeCarDraggable();
    ParkingLotManager::ins->RemoveUndraggableCar(slot);
    // The car is draggable again at this point, so without this mark the release of the same touch
    // would go on and resolve a drop.
    MouseAsButton = true;
    backToParking = true;
}

void CarDrag::OnPointerRelease() {
    const int step = TourStep();
    if (step == kRaceStepBeforeRecall || step == kRecallStep) {
        if (step == kRecallStep && OriginSlotIndex() == kTourSlot) tutorialLvl12Check = true;
        return;
    }
    if (step == kSecondMergeStep && OriginSlotIndex() == kTourSlot) {
        if (tutorialLvl12Check) return;
        tutorialLvl12Check = true;
    }

    if (parkedCarController != nullptr) {
        parkedCarController->RefreshFreeCarLot();
        parkedCarController->RefreshDestinationColor();
    }
    if (MouseAsButton) {
        MouseAsButton = false;
        return;
    }
    if (!isDraggable || isMerging) {
        if (parkedCarController != nullptr) parkedCarController->InactiveTriggerFlag();
        return;
    }

    isDragging = false;
    engine::Vec3 here = gameObject().worldPosition();
    here.z = kReleasedDepth;
    gameObject().setWorldPosition(here);
    if (parkedCarController != nullptr) {
        if (engine::GameObject* copy = parkedCarController->carIllusionWhileDragging.get())
            world().destroy(copy);
        parkedCarController->carIllusionWhileDragging = {};
    }
    if (ParkingLotManager::ins != nullptr) ParkingLotManager::ins->DeleteSlotBoarders();

    if (GuideType() == kPointQueryGuide) {
        ResolveByPointQuery();
    } else {
        ResolveByDistance();
        if (parkedCarController != nullptr) parkedCarController->InactiveTriggerFlag();
    }
}

void CarDrag::ResolveByDistance() {
    if (!originSlot) originSlot = PreOriginSlot;
    ParkedCarController* pcc = parkedCarController;
    if (pcc == nullptr) return SnapBack();
    pcc->DistanceChecker(false);
    engine::GameObject* target = pcc->selectedObj.get();
    if (target == nullptr) return SnapBack();

    switch (pcc->selectedKind) {
        case ParkedCarController::Target::car: {
            const auto* other = target->getComponent<ParkedCarController>();
            const auto* otherDrag = target->getComponent<CarDrag>();
            // An illusion is the copy left at the origin, so dropping a car back on its own copy
            // ends in a snap-back instead of a merge with itself.
            if (other == nullptr || otherDrag == nullptr || other->isItIllusion) return SnapBack();
            // Level 5 dropped on level 5 merges, level 5 on level 6 swaps. The target's slot is
            // tested after the merge, as a swap needs a slot to trade.
            if (otherDrag->carIndex == carIndex) return MergeWith(target);
            if (!otherDrag->originSlot) return SnapBack();
            return SwapWith(target);
        }
        case ParkedCarController::Target::startPoint:
            if (!SendToRace()) {
                ShowNoSeatMessage();
                SnapBack();
            }
            return;
        case ParkedCarController::Target::slot: {
            const auto* slot = target->getComponent<SingleParkLotController>();
            ParkingLotManager* lot = ParkingLotManager::ins;
            if (slot == nullptr || lot == nullptr || lot->IsDestinationFull(slot->index))
                return SnapBack();
            // ChangeCarPos needs the old slot number, which OriginSlotIndex reads from originSlot,
            // so BindToSlot has to come second.
            lot->ChangeCarPos(&gameObject(), OriginSlotIndex(), slot->index);
            BindToSlot(target);
            pcc->RefreshFreeCarLot();
            return;
        }
        case ParkedCarController::Target::trash:
            return Sell(false);
        case ParkedCarController::Target::none:
            return SnapBack();
    }
}

// The order of the branches is the priority when several flags are set. The start point wins while
// a seat is free and comes last when none is: a car over both the start point and the trash races
// with one seat left and is sold with none.
void CarDrag::ResolveByPointQuery() {
    ParkedCarController* pcc = parkedCarController;
    if (pcc == nullptr) return SnapBack();
    const bool seatFree = RacePathLimitationManager::ins != nullptr &&
                          RacePathLimitationManager::ins->GetRacePathCapacity() > 0;
    if (pcc->isInTriggerWithStartPoint && seatFree) {
        SendToRace();
    } else if (pcc->isInTriggerWithSameCar) {
        // No SetCars here, unlike MergeWith: the pair has to be in place already when this flag is
        // set.
        if (MergingMechanism::ins == nullptr || !MergingMechanism::ins->Drovalen()) SnapBack();
    } else if (pcc->isInTriggerWithAnotherCar) {
        if (ChangingMechanism::ins == nullptr || !ChangingMechanism::ins->ChangeCarPosition())
            SnapBack();
    } else if (pcc->isinTriggerWithTrash) {
        Sell(true);
    } else if (pcc->isInTriggerWithStartPoint) {
        ShowNoSeatMessage();
        SnapBack();
    } else {
        SnapBack();
    }
}

void CarDrag::MergeWith(engine::GameObject* target) {
    MergingMechanism::SetCars(&gameObject(), target);
    if (MergingMechanism::ins == nullptr || !MergingMechanism::ins->Drovalen()) SnapBack();
}

void CarDrag::SwapWith(engine::GameObject* target) {
    ChangingMechanism::SetCars(&gameObject(), target);
    if (ChangingMechanism::ins == nullptr || !ChangingMechanism::ins->ChangeCarPosition())
        SnapBack();
}

bool CarDrag::SendToRace() {
    // Everything that can refuse is checked before the first change, so a false result leaves the
    // car and the book untouched and the caller can still snap it back.
    if (RacePathLimitationManager::ins == nullptr ||
        RacePathLimitationManager::ins->GetRacePathCapacity() <= 0 ||
        RacePathManager::ins == nullptr || ParkingLotManager::ins == nullptr)
        return false;
    engine::GameObject* slot = HomeSlot();
    if (slot == nullptr) return false;
    const int slotIndex = OriginSlotIndex();

    if (parkedCarController != nullptr) parkedCarController->PlayDropToRace();
    // The parked car is not removed. It returns to its slot as a half-transparent copy, while
    // AddToRace registers the racer under slotIndex, the key OnPointerTap later uses to recall it.
    gameObject().setWorldPosition(SlotPlacement(*slot, slot->worldPosition().z - 1));
    RacePathManager::ins->AddToRace(carIndex, slotIndex);
    if (ParticleManager::ins != nullptr) ParticleManager::ins->PlayStartPointParticle();
    ParkingLotManager::ins->AddUndraggableCar(slotIndex, true);
    MakeCarUndraggable();
    if (TutorialManager::ins != nullptr) TutorialManager::ins->DelegateEvent(false);
    return true;
}

void CarDrag::ShowNoSeatMessage() {
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg(kNoRaceSeatMessage, kMessageSeconds);
}

// An initialCost of 1000 pays 1000 in the main game, 20 in an event, and 1000 in an event with
// fullPrice.
double CarDrag::SalePrice(int level, bool fullPrice) {
    const double cost = CarRepository::GetCarByIndex(level).initialCost;
    if (fullPrice || GameManager::enumRaceType == ENUM_raceType::central) return cost;
    return cost / kEventSaleDivisor;
}

void CarDrag::Sell(bool fullPrice) {
    const int slot = OriginSlotIndex();
    if (CoinManager::ins != nullptr) {
        CoinManager::ins->Add(SalePrice(carIndex, fullPrice));
        if (GameHudController::ins != nullptr)
            GameHudController::ins->SetCoinText(
                CommonFunctions::GetShowableCoinWithUnit(CoinManager::quantity));
    }
    if (ParkingLotManager::ins != nullptr) ParkingLotManager::ins->RemoveUsedParkingLotIndex(slot);
    if (ParticleManager::ins != nullptr) ParticleManager::ins->CarDeletingParticle();
    world().destroy(&gameObject());
}

void CarDrag::MakeCarDraggable() {
    isDraggable = true;
    if (parkedCarController != nullptr) parkedCarController->MakeItOpaque();
}

void CarDrag::MakeCarUndraggable() {
    isDraggable = false;
    if (parkedCarController != nullptr) parkedCarController->MakeItTransparent();
}

engine::GameObject* CarDrag::MakeNewCarToSlot(float x, float y, float z) {
    const std::string view = CarRepository::GetCarByIndex(carIndex).isometricView;
    // A level without a view loses just the flight: OnPointerTap ignores the null and completes
    // the recall.
    if (view.empty() || !world().hasTemplate(view)) {
        LogNotBuiltYet(className(), "a parked view of car level " + std::to_string(carIndex));
        return nullptr;
    }
    engine::GameObject* parent = ParentsRepository::ins != nullptr
                                     ? ParentsRepository::ins->instantiatedCarsInParking
                                     : nullptr;
    engine::GameObject* copy = world().instantiate(view, parent);
    copy->setWorldPosition({x, y, z});
    // The flight owns the copy: it is nobody's drop target to drag, merge or rebind.
    if (auto* drag = copy->getComponent<CarDrag>()) {
        drag->isDraggable = false;
        drag->isMerging = true;
    }
    auto* flight = copy->getComponent<ReturningCarController>();
    if (flight == nullptr) flight = copy->addComponent<ReturningCarController>();
    flight->ReternCarToSlot(gameObject().worldPosition());
    return copy;
}

engine::Routine CarDrag::BackToParking(std::function<void(bool)> callBack) {
    while (!backToParking) co_await engine::wait::seconds(kBackToParkingPoll);
    if (callBack) callBack(true);
}

void CarDrag::SetBackToParkingFromTutorial() {
    MouseAsButton = true;
    backToParking = true;
}

void CarDrag::InitAutoMerge() {
    // The flight marked the car as dragged for its point query; it rests again from here on.
    isDragging = false;
    MergingMechanism* merging = MergingMechanism::ins;
    // The pair is static and shared by the cars, so the flag alone is not enough: another car may
    // have set the pair since. The flag is read here, before InactiveTriggerFlag runs below.
    const bool partnerChosen = parkedCarController != nullptr &&
                               parkedCarController->isInTriggerWithSameCar &&
                               MergingMechanism::pair._firstCar.get() == &gameObject();
    bool merged = false;
    if (merging != nullptr && !merging->isMergingInProgress && partnerChosen)
        merged = merging->Drovalen();
    if (parkedCarController != nullptr) parkedCarController->InactiveTriggerFlag();
    if (!merged) SnapBack();
}

void CarDrag::SnapBack() {
    if (!originSlot) originSlot = PreOriginSlot;
    engine::GameObject* slot = originSlot.get();
    if (slot == nullptr) return;  // nowhere to go: the car stays where it was dropped
    // Ownership is taken before the routine starts, so drags, taps and releases on the car are
    // refused until MoveBack hands it back.
    isMerging = true;
    isDraggable = false;
    snapBack_.stop();
    snapBack_ =
        StartRoutine(MoveBack(gameObject().worldPosition(), SlotPlacement(*slot, kRestingDepth)));
}

engine::Routine CarDrag::MoveBack(engine::Vec3 from, engine::Vec3 to) {
    float t = 0;
    // t grows by 4 per second, so the way home takes about 0.25 s at any distance. The last step
    // can overshoot: with frames of 0.1 s, t runs 0.4, 0.8, 1.2, so landing exactly on the slot
    // depends on Ease mapping values above 1 to 1.
    while (t < 1) {
        t += static_cast<float>(time().deltaTime) * kSnapBackRate;
        gameObject().setWorldPosition(from + (to - from) * ReturningCarController::Ease(t));
        co_await engine::wait::nextFrame();
    }
    isDraggable = true;
    isMerging = false;
}

// A null slot clears both marks, after which SnapBack has no target and leaves the car where it
// is.
void CarDrag::BindToSlot(engine::GameObject* slot) {
    originSlot = slot != nullptr ? slot->handle() : engine::Handle<engine::GameObject>();
    PreOriginSlot = originSlot;
}

// Unlike SnapBack, this falls back without writing originSlot, so OriginSlotIndex still gives -1
// afterwards.
engine::GameObject* CarDrag::HomeSlot() const {
    if (engine::GameObject* slot = originSlot.get()) return slot;
    return PreOriginSlot.get();
}

SingleParkLotController* CarDrag::OriginSlotController() const {
    engine::GameObject* slot = originSlot.get();
    return slot != nullptr ? slot->getComponent<SingleParkLotController>() : nullptr;
}

int CarDrag::OriginSlotIndex() const {
    const SingleParkLotController* slot = OriginSlotController();
    return slot != nullptr ? slot->index : -1;
}

engine::Vec3 CarDrag::SlotPlacement(const engine::GameObject& slot, float z) {
    // The tuning is read on each call, so a placement follows the current offsets. The press uses
    // the same offsets for the copy, which keeps copy and car aligned.
    const BoardTuning tuning = BoardTuning::Current();
    const engine::Vec3 p = slot.worldPosition();
    return {p.x + tuning.xOffset, p.y + tuning.yOffset, z};
}
