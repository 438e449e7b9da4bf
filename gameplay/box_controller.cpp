/*
 * Runs the gift box around a delivered car, from its landing bounce to the reveal. An ordinary box
 * opens by a tap, by the tutorial call or by the delay begun in Start; all three end in
 * PlayAnimation, which lets only the first through. The last event of the opening animation then
 * calls DeactiveBox, which frees the car, updates the lot and hides the box. Reward and cross
 * boxes never open this way: a tap takes them off the lot and leads to their page instead.
 */
#include "gameplay/box_controller.h"

#include "boosters/reward_box_manager.h"
#include "core/not_built_yet.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/parked_car_controller.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/particle_manager.h"
#include "hud/sound_manager.h"

namespace {

// A scene without an EventHandleManager counts as open, so ordinary boxes can still be tapped
// there.
bool BoardInputOpen() {
    return EventHandleManager::ins == nullptr || EventHandleManager::ins->activeMouse;
}

// No page open: the board's own test over its pages (no touch gate counts as none open).
bool NoPageOpen() {
    return TouchController::ins == nullptr || TouchController::ins->AllPagesDeactive();
}

void LockBoard() {
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->InactiveMouse();
}

void PlayNewCarEffects(engine::Vec3 at) {
    if (ParticleManager* effects = ParticleManager::ins) {
        effects->PlayFxBehindNewCar(at);
        effects->PlayBoxParticle(at);
    }
}

}  // namespace

BoxController* BoxController::AddTo(engine::GameObject& box) {
    // In front of the car's own collider, so that a tap on the box reaches the box.
    box.transform.localPosition.z = -0.01f;
    // A collider the box already has is kept, whatever its size.
    if (box.getComponent<engine::Collider>() == nullptr)
        box.addComponent<engine::BoxCollider>(engine::Vec2{1.1f, 1.0f});
    auto* animator = box.addComponent<engine::Animator>();
    animator->addState({"Idle", 1, true, {}, {}});
    // A landed box bounces until it is tapped; page boxes turn to their purple shake at the end
    // of a bounce.
    engine::AnimatorState land{kLandState, 0.6f, true, {{0.6f, kDeactiveWhenBikeEvent}}};
    // Two hops: up 0.16 at 0.15 s and down at 0.3 s, then up 0.05 at 0.42 s and down at 0.6 s. It
    // ends at the height where it starts, so the loop shows no jump.
    land.offsetY.keys = {{0, 0}, {0.15f, 0.16f}, {0.3f, 0}, {0.42f, 0.05f}, {0.6f, 0}};
    animator->addState(land);
    // The box shakes harder and swells a little before it opens.
    engine::AnimatorState open{kOpenState, 0.5f, false, {{0.5f, kDeactiveBoxEvent}}};
    open.offsetX = engine::AnimationCurve::Shake(0.5f, 0.1f, 7);
    // The scale is back at 1 at 0.5 s, the moment the event that hides the box fires.
    open.scale.keys = {{0, 1}, {0.45f, 1.15f}, {0.5f, 1}};
    animator->addState(open);
    engine::AnimatorState pageShake{kPageShakeState, 0.8f, true};
    pageShake.offsetX = engine::AnimationCurve::Shake(0.8f, 0.06f, 5);
    animator->addState(pageShake);
    // The animator is added before the controller because, without a wake hold, Awake may run
    // before the next line sets the field; it then finds the animator by itself.
    auto* controller = box.addComponent<BoxController>();
    controller->_animator = animator;
    return controller;
}

// The box hangs two levels below its car (car, gift box, box); a missing level gives null, which
// callers have to check.
engine::GameObject* BoxController::CarObject() const {
    const engine::GameObject* box = &gameObject();
    engine::GameObject* giftBox = box->parent();
    return giftBox != nullptr ? giftBox->parent() : nullptr;
}

CarDrag* BoxController::Car() const {
    engine::GameObject* car = CarObject();
    return car != nullptr ? car->getComponent<CarDrag>() : nullptr;
}

namespace {

const ParkedCarController* Landing(const BoxController& box) {
    engine::GameObject* car = box.CarObject();
    return car != nullptr ? car->getComponent<ParkedCarController>() : nullptr;
}

int SlotOf(const BoxController& box) {
    const CarDrag* drag = box.Car();
    return drag != nullptr ? drag->OriginSlotIndex() : -1;
}

}  // namespace

// The flags are read from the car at each call, and a box with no car above it counts as an
// ordinary one.
bool BoxController::IsPageBox() const {
    const ParkedCarController* car = Landing(*this);
    return car != nullptr && (car->isItReward || car->isItFirstCross || car->isItSecondCross);
}

void BoxController::Awake() {
    if (_animator == nullptr) _animator = gameObject().getComponent<engine::Animator>();
    if (_animator == nullptr) return;
    _animator->onEvent(kDeactiveBoxEvent, [this] { DeactiveBox(); });
    _animator->onEvent(kDeactiveWhenBikeEvent, [this] { DeactiveWhenBike(); });
}

void BoxController::Start() {
    if (engine::GameObject* car = CarObject())
        audioSource = car->getComponent<engine::AudioSource>();
    // The handle is kept so that a tap or the tutorial can cancel the delayed opening. Page boxes
    // get the delay too, but for them PlayAnimation returns at once.
    scheduledOpen_ = StartRoutine(OpenAfter(kAutoOpenDelay));
}

engine::Routine BoxController::OpenAfter(double seconds) {
    co_await engine::wait::seconds(seconds);
    PlayAnimation();
}

// Page boxes are handled first and ask only whether a page is open; the mouse gate and isClickable
// apply to ordinary boxes alone.
void BoxController::OnPointerTap() {
    const ParkedCarController* car = Landing(*this);
    auto* lot = ParkingLotManager::ins;
    if (car != nullptr && (car->isItFirstCross || car->isItSecondCross)) {
        if (!NoPageOpen() || lot == nullptr) return;
        // Copied now, because the car is not read again once the lot has removed the box.
        const bool first = car->isItFirstCross;
        LockBoard();
        if (BoxManager::ins != nullptr) BoxManager::ins->CrossSellingIsInParking = false;
        lot->RemoveNonCarBox(SlotOf(*this));
        if (HudEvenetHandler::ins == nullptr) {
            HDebug::Log(className(), "no HudEvenetHandler in the scene: no cross page");
        } else if (first) {
            HudEvenetHandler::ins->OpenFirstCrossPage();
        } else {
            HudEvenetHandler::ins->OpenSecondCrossPage();
        }
        return;
    }
    if (car != nullptr && car->isItReward) {
        // Everything the tap needs is checked before anything changes, so a tap that can't be
        // completed leaves the box and its flag as they were.
        if (!NoPageOpen() || lot == nullptr || RewardBoxManager::ins == nullptr ||
            HudEvenetHandler::ins == nullptr)
            return;
        LockBoard();
        if (BoxManager::ins != nullptr) BoxManager::ins->RewardBoxIsInParking = false;
        lot->RemoveNonCarBox(SlotOf(*this));
        RewardBoxManager::ins->OnBoxClick();
        return;
    }
    if (!BoardInputOpen() || !isClickable) return;
    CancelAnim();
    PlayAnimation();
}

void BoxController::CollisionParkingAnimation() {
    if (_animator != nullptr) _animator->Play(kLandState);
    isClickable = true;
}

// Skips the mouse gate and isClickable, so the box can be opened while taps on the board are
// locked.
void BoxController::PlayAnimationFromTutorial() {
    CancelAnim();
    PlayAnimation();
}

void BoxController::CancelAnim() {
    scheduledOpen_.stop();
}

// Polls the flag, so the callback comes up to one kPollInterval late, or without a wait if the box
// is already opening. PlayAnimation doesn't set the flag for a page box, so there the wait goes
// on.
engine::Routine BoxController::IsPlayingAnimation(std::function<void(bool)> callBack) {
    while (!isPlayAnimation) co_await engine::wait::seconds(kPollInterval);
    if (callBack) callBack(true);
}

void BoxController::PlayAnimation() {
    // isPlayAnimation stays set after the first opening, which keeps the sound and the animation
    // from starting twice.
    if (IsPageBox() || isPlayAnimation) return;
    isClickable = false;
    if (audioSource != nullptr && BoxManager::ins != nullptr && SoundManager::GetSoundState())
        audioSource->PlayOneShot(BoxManager::ins->openBox);
    if (_animator != nullptr) _animator->Play(kOpenState);
    isPlayAnimation = true;
}

void BoxController::DeactiveBox() {
    if (IsPageBox()) return;
    engine::GameObject* carObject = CarObject();
    CarDrag* drag = Car();
    if (carObject == nullptr || drag == nullptr) return;
    if (auto* landing = carObject->getComponent<ParkedCarController>())
        landing->isItIllusion = false;
    drag->MakeCarDraggable();
    drag->inBox = false;
    // Kept in a local because the slot is needed twice: to clear the box from the lot here and to
    // set the plate once the car is revealed.
    const int slot = drag->OriginSlotIndex();
    auto* lot = ParkingLotManager::ins;
    if (lot != nullptr) lot->RemoveBoxCar(slot);
    // The car's picture is taken to be its first child, so the order in which the car's children
    // are created matters.
    if (engine::GameObject* picture = carObject->child(0)) picture->setActive(true);
    if (_animator != nullptr) _animator->setEnabled(false);
    const engine::Vec3 at = gameObject().worldPosition();
    // The box object goes off last: this very call runs from its animator's event.
    if (engine::GameObject* giftBox = gameObject().parent()) giftBox->setActive(false);
    PlayNewCarEffects(at);
    if (lot != nullptr) lot->SetplateNumber(slot, drag->carIndex);
}

// Fires at the end of each landing bounce. An ordinary box ignores it and goes on bouncing; a page
// box leaves the landing state for its shake.
void BoxController::DeactiveWhenBike() {
    if (IsPageBox() && _animator != nullptr) _animator->Play(kPageShakeState);
}
