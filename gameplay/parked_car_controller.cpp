/*
 * Handles one parked car on the board: its slot, what it is held over, its shading, its drag copy
 * and its arrival in a gift box. Two searches look for targets. DistanceChecker picks the nearest
 * object in range and records it in selectedObj and selectedKind, while RaycastChecker tests the
 * point under the car, raises the trigger flags and hands pairs to MergingMechanism or
 * ChangingMechanism. Update binds a resting car to its nearest slot. Shades are multiplied onto
 * the picture's own colour, which Awake has to capture before the first tint.
 */
#include "gameplay/parked_car_controller.h"

#include <limits>

#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/parents_repository.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "gameplay/board_tuning.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/changing_mechanism.h"
#include "gameplay/drop_to_race_fx_controller.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/single_park_lot_controller.h"
#include "hud/merge_sound_fx_controller.h"
#include "hud/sound_manager.h"
#include "hud/tutorial_manager.h"

namespace {

// While the tour reports this guide type, RaycastChecker accepts only a merge at steps 6 and 12
// and only a race start at steps 8 and 13.
constexpr int kPointQueryGuide = 2;
constexpr int kFirstMergeStep = 6;
constexpr int kSecondMergeStep = 12;
constexpr int kFirstRaceStep = 8;
constexpr int kSecondRaceStep = 13;
constexpr int kMergeStepSlot = 4;  // the tour merges slot 4's car onto slot 1's
constexpr int kRaceStepSlot = 1;   // and sends slot 1's car racing

// Picks the nearest candidate within (min, max), starting from no limit, so that the order of
// the candidates decides nothing but ties (the later one wins a tie).
class Nearest {
  public:
    Nearest(float min, float max) : min_(min), max_(max) {}
    // Both limits are exclusive: within (0, 1) a candidate at exactly 0 or 1 is passed over.
    // Offers at 0.8, 0.3 and 0.5 leave the one at 0.3.
    void offer(engine::GameObject* candidate, float d) {
        if (d < max_ && d <= best_ && d > min_) {
            best_ = d;
            found_ = candidate;
        }
    }
    engine::GameObject* found() const { return found_; }

  private:
    float min_, max_;
    float best_ = std::numeric_limits<float>::infinity();
    engine::GameObject* found_ = nullptr;
};

// Marker lists are collected once; a list whose markers are all gone (a new scene) is collected
// again.
void Collect(engine::World& world, std::vector<engine::Handle<engine::GameObject>>& list,
             const char* tag) {
    // One live marker is enough to keep the list, which saves a tag search on each check. Dead
    // entries may therefore remain, and the callers skip them.
    for (const auto& marker : list)
        if (marker) return;
    list.clear();
    for (engine::GameObject* marker : world.findAllWithTag(tag)) list.push_back(marker->handle());
}

int TourStep() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : 0;
}

int GuideType() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialGuideType()
                                           : 0;
}

// The slots are looked up anew on each call because the lot object can be destroyed and replaced.
// Without a live lot the list is empty, and the callers simply find no slot.
std::vector<SingleParkLotController*> LiveSlots() {
    const ParkingLotManager* lot = ParkingLotManager::ins;
    if (lot == nullptr || lot->currentInstantiatedParking == nullptr ||
        lot->currentInstantiatedParking->isDestroyed())
        return {};
    return lot->currentInstantiatedParking->getComponentsInChildren<SingleParkLotController>();
}

}  // namespace

void ParkedCarController::Awake() {
    if (carDrag == nullptr) carDrag = gameObject().getComponent<CarDrag>();
    if (audioSource == nullptr) audioSource = gameObject().getComponent<engine::AudioSource>();
    // Child 0 holds the car's picture and child 1 the gift box, so the order of the children
    // matters; a box that is already set is kept.
    if (!giftBox && gameObject().childCount() > 1) giftBox = gameObject().child(1)->handle();
    if (const engine::SpriteRenderer* picture = Picture()) {
        // The stored alpha is a plain 1 because ApplyColor takes alpha straight from the tint and
        // multiplies only red, green and blue.
        base_ = {picture->color.r, picture->color.g, picture->color.b, 1};
        color = {1, 1, 1, picture->color.a};
    }
}

engine::SpriteRenderer* ParkedCarController::Picture() const {
    if (gameObject().childCount() > 0)
        if (auto* picture = gameObject().child(0)->getComponent<engine::SpriteRenderer>())
            return picture;
    return gameObject().getComponent<engine::SpriteRenderer>();
}

void ParkedCarController::ApplyColor(engine::Color tint) {
    // A picture with its own red of 0.8 shows 0.4 under a tint of 0.5, and returns to 0.8 under
    // white.
    if (engine::SpriteRenderer* renderer = Picture())
        renderer->color = {base_.r * tint.r, base_.g * tint.g, base_.b * tint.b, tint.a};
}

engine::Color ParkedCarController::Tint() const {
    const engine::SpriteRenderer* renderer = Picture();
    if (renderer == nullptr) return color;
    // The reverse of ApplyColor: 0.4 shown over an own value of 0.8 gives back the tint 0.5. An
    // own value of 0 cannot be divided by and counts as untinted, 1.
    const auto over = [](float shown, float own) { return own > 0 ? shown / own : 1.0f; };
    return {over(renderer->color.r, base_.r), over(renderer->color.g, base_.g),
            over(renderer->color.b, base_.b), renderer->color.a};
}

void ParkedCarController::Update() {
    if (carDrag == nullptr) return;
    const engine::GameObject* pre = carDrag->PreOriginSlot.get();
    const engine::GameObject* origin = carDrag->originSlot.get();
    if (pre == nullptr || origin == nullptr || pre->name != origin->name) CheckForParking = true;
    // A car in hand or frozen is not rebound; the check stays pending until an update finds it at
    // rest and draggable.
    if (carDrag->isDragging || !carDrag->isDraggable) {
        CheckForParking = true;
        return;
    }
    if (CheckForParking) Rebind();
}

void ParkedCarController::Rebind() {
    const engine::Vec2 here = gameObject().worldPosition().xy();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // There is no distance limit, so a lot with at least one slot always yields one, however far
    // away. The strict comparison gives a tie to the earlier slot, and an empty lot leaves the
    // binding as it is.
    for (SingleParkLotController* slot : LiveSlots()) {
        const float d = engine::distance(slot->gameObject().worldPosition().xy(), here);
        if (d < best) {
            best = d;
            nearest = &slot->gameObject();
        }
    }
    if (nearest == nullptr) return;
    carDrag->BindToSlot(nearest);
    isFirstTime = false;
}

void ParkedCarController::OnTriggerStay(engine::Collider& other) {
    // Only the first slot touched becomes the origin. Without this guard a car dragged across the
    // lot would take over each slot it passes.
    if (!isFirstTime || carDrag == nullptr) return;
    if (other.gameObject().tag != kSlotTag) return;
    carDrag->originSlot = other.gameObject().handle();
    isFirstTime = false;
}

void ParkedCarController::DistanceChecker(bool /*IsFast*/) {
    // The old slot's highlight is undone first, while selectedObj and selectedKind still name it;
    // the Select calls below overwrite both.
    RefreshFreeCarLot();
    if (carDrag == nullptr) return;
    // Targets are tried in a fixed order: car, start point, free slot, trash. The first kind with
    // a candidate in its range wins, so a car in range at 0.9 is chosen over a start point at 0.2.
    const BoardTuning tuning = BoardTuning::Current();
    const engine::Vec2 here = gameObject().worldPosition().xy();
    auto distanceTo = [&](const engine::GameObject& object) {
        return engine::distance(object.worldPosition().xy(), here);
    };

    // Cars: every parked car but this one, copies included (a copy as target snaps back).
    Nearest car(tuning.DistanceTolleranceMin, tuning.DistanceTolleranceCarMax);
    for (engine::GameObject* object : world().findAllWithTag(kCarTag)) {
        if (object == &gameObject() || object->getComponent<ParkedCarController>() == nullptr)
            continue;
        car.offer(object, distanceTo(*object));
    }
    if (engine::GameObject* found = car.found()) {
        auto* foundCar = found->getComponent<ParkedCarController>();
        ParkedCarController* previous = selectedCar.get();
        // The former car is lightened only when the target really changes, so staying over one car
        // keeps it dark.
        if (previous != nullptr && previous != foundCar && !previous->isItIllusion)
            previous->MakeItLighter();
        selectedCar = handleOf(foundCar);
        foundCar->MakeItDarker();
        Select(found, Target::car);
        return;
    }
    if (ParkedCarController* previous = selectedCar.get(); previous != nullptr) {
        if (!previous->isItIllusion) {
            previous->MakeItLighter();
            selectedCar = {};
        }
    }

    Collect(world(), startPoint, kStartPointMarkerTag);
    Nearest start(tuning.DistanceTolleranceMin, tuning.DistanceTolleranceStartPointMax);
    for (const auto& marker : startPoint)
        if (engine::GameObject* object = marker.get()) start.offer(object, distanceTo(*object));
    if (engine::GameObject* found = start.found()) return Select(found, Target::startPoint);

    const ParkingLotManager* lot = ParkingLotManager::ins;
    Nearest free(tuning.DistanceTolleranceMin, tuning.DistanceTolleranceParkingMax);
    for (SingleParkLotController* slot : LiveSlots()) {
        if (lot == nullptr || lot->IsDestinationFull(slot->index)) continue;
        const engine::Vec3 p = slot->gameObject().worldPosition();
        // The distance is taken to a point shifted by the tuning's offset: with an offset of 0.5,
        // a slot at y 2 is measured from y 2.5.
        free.offer(&slot->gameObject(),
                   engine::distance(engine::Vec2{p.x, p.y + tuning.ParkingYOffeset}, here));
    }
    if (engine::GameObject* found = free.found()) {
        Select(found, Target::slot);
        auto* slot = found->getComponent<SingleParkLotController>();
        // This shade and scale last until RefreshFreeCarLot resets them, which it does only for a
        // selection recorded as Target::slot.
        slot->ShadePlate(kSlotTargetShade);
        found->transform.localScale = scaledScale;
        return;
    }

    Collect(world(), trashPoint, kTrashMarkerTag);
    Nearest trash(tuning.DistanceTolleranceMin, tuning.DistanceTolleranceTrashMax);
    for (const auto& marker : trashPoint)
        if (engine::GameObject* object = marker.get()) trash.offer(object, distanceTo(*object));
    // With no trash in range either, this clears the selection, so no target from an earlier check
    // is left over.
    Select(trash.found(), trash.found() != nullptr ? Target::trash : Target::none);
}

void ParkedCarController::Select(engine::GameObject* object, Target kind) {
    // A null object forces Target::none whatever kind was passed. The object may still be
    // destroyed later, so readers have to resolve the handle and check it.
    selectedObj = object != nullptr ? object->handle() : engine::Handle<engine::GameObject>();
    selectedKind = object != nullptr ? kind : Target::none;
}

void ParkedCarController::RaycastChecker() {
    if (carDrag == nullptr) return;
    engine::Collider* hit = engine::Input::of(world()).overlapPoint(
        gameObject().worldPosition().xy(), mask, kRaycastMinDepth);
    // Over empty ground all four flags drop and the remembered car gets its normal shade back.
    if (hit == nullptr) return InactiveTriggerFlag();

    engine::GameObject& object = hit->gameObject();
    ParkedCarController* hitCar =
        object.tag == kCarTag ? object.getComponent<ParkedCarController>() : nullptr;
    const CarDrag* hitDrag = hitCar != nullptr ? hitCar->carDrag : nullptr;
    const bool sameLevel = hitDrag != nullptr && hitDrag->carIndex == carDrag->carIndex;
    // The target has to be another car of the same level, met while this one is in hand.
    // isItIllusion rules out both drag copies and cars still in their box.
    const bool mergeable = hitCar != nullptr && hitCar != this && !hitCar->isItIllusion &&
                           carDrag->isDragging && sameLevel;

    if (GuideType() == kPointQueryGuide) {
        // The tour's board steps accept only their own move; nothing is cleared meanwhile.
        const int step = TourStep();
        const int origin = carDrag->OriginSlotIndex();
        if (step == kFirstMergeStep || step == kSecondMergeStep) {
            if (origin == kMergeStepSlot && mergeable) {
                isInTriggerWithSameCar = true;
                MergingMechanism::SetCars(&gameObject(), &object);
            }
        } else if (step == kFirstRaceStep || step == kSecondRaceStep) {
            if (origin == kRaceStepSlot && object.tag == kStartPointTag)
                isInTriggerWithStartPoint = true;
        }
        return;
    }

    // These branches only raise flags; lowering them is left to InactiveTriggerFlag.
    if (mergeable) {
        isInTriggerWithSameCar = true;
        MergingMechanism::SetCars(&gameObject(), &object);
    } else {
        if (object.tag == kStartPointTag) isInTriggerWithStartPoint = true;
        if (object.tag == kTrashTag) isinTriggerWithTrash = true;
    }
    // A car of another level goes to ChangingMechanism instead, provided its origin slot still
    // exists.
    if (hitCar != nullptr && hitCar != this && hitDrag != nullptr && !sameLevel &&
        hitDrag->originSlot) {
        isInTriggerWithAnotherCar = true;
        ChangingMechanism::SetCars(&gameObject(), &object);
    }
    if (hitCar == nullptr || hitCar == this) return;
    // isLighter remembers the collider of the car darkened here. Sliding straight from car A onto
    // car B clears A's shade and all the flags in this call; the next call finds nothing
    // remembered and takes up B.
    engine::Collider* remembered = isLighter.get();
    if (remembered == nullptr || remembered == hit) {
        isLighter = handleOf(hit);
        hitCar->MakeItDarker();
    } else {
        InactiveTriggerFlag();
    }
}

void ParkedCarController::InactiveTriggerFlag() {
    isInTriggerWithStartPoint = false;
    isinTriggerWithTrash = false;
    isInTriggerWithSameCar = false;
    isInTriggerWithAnotherCar = false;
    // The remembered collider may have been destroyed with its car, so it is resolved first; the
    // handle is emptied either way.
    if (engine::Collider* remembered = isLighter.get()) {
        if (auto* car = remembered->gameObject().getComponent<ParkedCarController>())
            car->MakeItLighter();
    }
    isLighter = {};
}

void ParkedCarController::RefreshFreeCarLot() {
    if (selectedKind != Target::slot) return;
    engine::GameObject* slot = selectedObj.get();
    if (slot == nullptr) return;
    // Puts back the scale and plate shade that DistanceChecker changed. The selection itself is
    // kept, so the slot can still be read as the target afterwards.
    slot->transform.localScale = normalScale;
    if (auto* controller = slot->getComponent<SingleParkLotController>())
        controller->ShadePlate(1);
}

void ParkedCarController::RefreshDestinationColor() {
    if (selectedKind != Target::car) return;
    ParkedCarController* car = selectedCar.get();
    // Lightens the car only if it is both the recorded target and the last one darkened, so a
    // stale handle changes nothing.
    if (car != nullptr && selectedObj.get() == &car->gameObject()) car->MakeItLighter();
}

void ParkedCarController::MakeItTransparent() {
    color.a = kCopyAlpha;
    ApplyColor(color);
}

void ParkedCarController::MakeItOpaque() {
    color.a = 1;
    ApplyColor(color);
}

void ParkedCarController::MakeItDarker() {
    if (carDrag != nullptr && carDrag->isDraggable) {
        // Tint().a carries over the alpha now on screen, so darkening leaves transparency as it
        // was. A car that is not draggable keeps its look.
        ApplyColor({kDarkShade, kDarkShade, kDarkShade, Tint().a});
    }
    color = {1, 1, 1, 1};
}

void ParkedCarController::MakeItLighter() {
    // Alpha returns to 1 together with the shade. The isDraggable test means a car has to be
    // lightened before it is frozen.
    if (carDrag != nullptr && carDrag->isDraggable) ApplyColor({1, 1, 1, 1});
}

void ParkedCarController::MakeCarIllusionWhileDragging(float x, float y, float z) {
    if (carDrag == nullptr) return;
    const std::string view = CarRepository::GetCarByIndex(carDrag->carIndex).isometricView;
    // A level without a view name or a loaded template gets no copy, and the drag goes on without
    // one.
    if (view.empty() || !world().hasTemplate(view)) return;
    engine::GameObject* parent = ParentsRepository::ins != nullptr
                                     ? ParentsRepository::ins->instantiatedCarsInParking
                                     : gameObject().parent();
    engine::GameObject* copy = world().instantiate(view, parent);
    copy->setWorldPosition({x, y, z});
    copy->transform.localScale = gameObject().transform.localScale;
    if (auto* copyCar = copy->getComponent<ParkedCarController>()) {
        // The flag keeps the copy from being taken as a merge target in RaycastChecker.
        copyCar->isItIllusion = true;
        copyCar->MakeItTransparent();
    }
    // The copy only marks the origin: it never picks up, rebinds or races.
    if (auto* copyDrag = copy->getComponent<CarDrag>()) copyDrag->isDraggable = false;
    carIllusionWhileDragging = copy->handle();
}

void ParkedCarController::DroppOffRandomBox(int slot, ENUM_boxMode boxMode) {
    if (carDrag == nullptr || ParkingLotManager::ins == nullptr) return;
    // The slot number has to belong to the current lot, because the object found here gives both
    // the binding and the place to fall to.
    engine::GameObject* slotObject = ParkingLotManager::ins->GetParkingSlotByIndex(slot);

    if (engine::GameObject* box = giftBox.get()) box->setActive(true);
    carDrag->MakeCarUndraggable();
    carDrag->inBox = true;

    if (BoxManager::ins != nullptr) {
        const int k = BoxManager::SpriteIndex(boxMode);
        if (engine::GameObject* box = giftBox.get())
            if (auto* sprite = box->getComponentInChildren<engine::SpriteRenderer>(true))
                sprite->sprite = BoxManager::ins->boxSprite[static_cast<std::size_t>(k)];
    }
    isItReward = boxMode == ENUM_boxMode::_rewardBox;
    isItFirstCross = boxMode == ENUM_boxMode::_firstCross;
    isItSecondCross = boxMode == ENUM_boxMode::_secondCross;

    // Until the box opens the car is nobody's drop or merge target.
    isItIllusion = true;
    ParkingLotManager::ins->AddBoxCar(slot);
    if (gameObject().childCount() > 0) gameObject().child(0)->setActive(false);
    desiredSlotPosition = slotObject->handle();
    // The car is bound before it starts to fall, so it belongs to this slot during the whole
    // flight; FallToSlot binds it again on landing.
    carDrag->BindToSlot(slotObject);

    // A new drop replaces a fall still under way; otherwise two routines would pull the car
    // towards different slots.
    landing_.stop();
    landing_ = StartRoutine(FallToSlot(slotObject->handle()));
}

engine::Routine ParkedCarController::FallToSlot(engine::Handle<engine::GameObject> slot) {
    const BoardTuning tuning = BoardTuning::Current();
    // The handle is resolved on each step, so the fall follows a slot that moves and ends where it
    // is when the slot is destroyed.
    while (engine::GameObject* target = slot.get()) {
        const engine::Vec3 p = target->worldPosition();
        const engine::Vec3 to{p.x + tuning.xOffset, p.y + tuning.yOffset, p.z};
        const engine::Vec3 here = gameObject().worldPosition();
        const engine::Vec3 step = to - here;
        const float length = step.length();
        // Each step covers kBoxStepUnits along the straight line, and the last one snaps to the
        // goal. With a step of 0.5 and 1.2 to go, the car moves 0.5, 0.5 and then the remaining
        // 0.2. The test also keeps a length of 0 out of the division.
        gameObject().setWorldPosition(
            length <= kBoxStepUnits ? to : here + step * (kBoxStepUnits / length));
        // An exact comparison can work here because the final step assigns the goal itself instead
        // of adding up to it.
        if (gameObject().worldPosition().y == to.y) {
            if (auto* box = gameObject().getComponentInChildren<BoxController>(true))
                box->CollisionParkingAnimation();
            engine::Vec3 landed = gameObject().worldPosition();
            // Only the depth changes on landing; x and y stay where the fall ended.
            landed.z = kLandedDepth;
            gameObject().setWorldPosition(landed);
            carDrag->BindToSlot(target);
            co_return;
        }
        co_await engine::wait::seconds(kBoxStepSeconds);
    }
}

void ParkedCarController::PlayMergeSound() {
    const MergeSoundFxController* clips = MergeSoundFxController::ins;
    if (clips != nullptr && audioSource != nullptr && SoundManager::GetSoundState())
        audioSource->PlayOneShot(clips->mergeSameFx);
}

void ParkedCarController::PlayChangeSound() {
    const MergeSoundFxController* clips = MergeSoundFxController::ins;
    if (clips != nullptr && audioSource != nullptr && SoundManager::GetSoundState())
        audioSource->PlayOneShot(clips->mergeOtherFx);
}

void ParkedCarController::PlayDropToRace() {
    const DropToRaceFxController* fx = DropToRaceFxController::ins;
    if (fx == nullptr || audioSource == nullptr || !SoundManager::GetSoundState()) return;
    // A running speed booster selects the fast clip; a scene without the booster manager counts as
    // not boosted.
    const bool fast =
        SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->isTimerRunning;
    audioSource->PlayOneShot(fast ? fx->dropRaceFastFx : fx->dropRaceFx);
}
