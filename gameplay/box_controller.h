#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/touch_handler.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine
class CarDrag;

// The box on a delivered car. The car object is the box's grandparent and the car's picture is
// the car object's first child. States: falling (not tappable) -> landed ("UpAndDown", tappable)
// -> opening ("ShakeBox") -> the car (the animation event DeactiveBox). A box opens by itself 7 s
// after it was dropped unless a tap opened it first; page boxes (reward, cross-promotion) never
// open: a tap takes them off the lot and opens their window.
class BoxController : public engine::Behaviour, public engine::TouchHandler {
  public:
    static constexpr double kAutoOpenDelay = 7;
    static constexpr double kPollInterval = 0.2;
    static constexpr const char* kLandState = "UpAndDown";
    static constexpr const char* kOpenState = "ShakeBox";
    static constexpr const char* kPageShakeState = "PurpleBoxShake";
    static constexpr const char* kDeactiveBoxEvent = "DeactiveBox";
    static constexpr const char* kDeactiveWhenBikeEvent = "DeactiveWhenBike";

    engine::Animator* _animator = nullptr;
    engine::AudioSource* audioSource = nullptr;  // the car object's
    bool isPlayAnimation = false;                // the opening has started
    bool isClickable = false;                    // landed and not opening

    // Binds the animation events to the box's animator.
    void Awake() override;
    // The drop: takes the car's audio source and schedules the opening in 7 s.
    void Start() override;
    std::string className() const override { return "BoxController"; }

    void OnPointerTap() override;

    // The landing: "UpAndDown", and the box becomes tappable.
    void CollisionParkingAnimation();
    // The tour's tap.
    void PlayAnimationFromTutorial();
    // Cancels the pending automatic opening.
    void CancelAnim();
    // Checks every 0.2 s and calls callBack(true) once the opening has started.
    engine::Routine IsPlayingAnimation(std::function<void(bool)> callBack);
    // Starts the opening of a car box (page boxes never open this way).
    void PlayAnimation();

    // Animation events.
    void DeactiveBox();
    void DeactiveWhenBike();

    // Equips the box object of a parked-car template (the child of the car's box child 1): the
    // tappable collider in front of the car's, the animator with the box states and their
    // events, and this component.
    static BoxController* AddTo(engine::GameObject& box);

    engine::GameObject* CarObject() const;
    CarDrag* Car() const;
    bool IsPageBox() const;

  private:
    engine::Routine OpenAfter(double seconds);
    engine::RoutineHandle scheduledOpen_;
};
