#pragma once

#include <string>

#include "core/struct_car.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/trigger_handler.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A top-down racing car. It runs the looping "Round" clip (one lap in 60 s at speed 1) at its
// speed, and each time it enters the trigger tagged "EndPoint" it credits its lap: the car
// table's current coinEarning of its level, five-fold while the earnings booster has time left.
// The floating amount and the coin burst show at most once per 0.3 s for the whole track.
class CarController : public engine::Behaviour, public engine::TriggerHandler {
  public:
    static constexpr const char* kRoundState = "Round";
    static constexpr const char* kEndPointTag = "EndPoint";
    static constexpr double kIndicatorRearm = 0.3;  // seconds until the next lap shows its amount
    static constexpr float kIndicatorSeconds = 1;

    // The next lap may show its amount and burst; true again whenever a racing car starts.
    static inline bool instantiatRewardCoin = true;

    int carIndex = 0;  // the car level of the template
    STRUCT_car _currentCar;
    double _coinEarning = 0;  // the amount the lap indicator shows
    float movementSpeed = 0;
    float initialSpeed = 0;
    engine::Animator* _animator = nullptr;
    engine::GameObject* exhaustPosition = nullptr;  // anchor and parent of the exhaust effects

    std::string className() const override { return "CarController"; }

    // The first frame: copies the row, spreads cars restored at start-up over the lap, sets the
    // speed and the booster looks (see the event-game rules in the source).
    void Start() override;
    // Turns the car along its way round the track.
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Speed booster on and off: animator speed x2 with the turbo trail, or back to movementSpeed.
    void MakeCarsSpeedFaster();
    void MakeCarsSpeedNormal();
    // All-cars speed upgrade: movementSpeed = initialSpeed x (1 + percentage / 100), x1.5 more
    // for a member; the animator speed follows (x2 while the speed booster runs).
    void MakeCarsSpeedFaster(float percentage);
    // Membership start: movementSpeed x (1 + percentage / 100); the animator as above.
    void MakeCarsSpeedFasterShip(float percentage);
    // Earnings booster on and off: the shown amount x5 and /5.
    void MakeCarsEarningIncrease();
    void MakeCarsEarningNormal();
    // Removes the racing car from the scene.
    void BackToReferenceSlot();

    // The lap at the finish line (called by the trigger).
    void OnLap();

    // The animator speed that movementSpeed gives now (x2 while the speed booster runs).
    float CurrentAnimatorSpeed() const;

  private:
    // Pays one lap into the coin balance.
    void CreditLap(double amount);
    void ClearExhaust();
    // A copy of an exhaust effect template under exhaustPosition; null when there is none.
    engine::GameObject* MakeExhaustEffect(const std::string& path);
    bool eventGame() const;
    engine::Vec3 lastPosition_;
    bool hasLastPosition_ = false;
};
