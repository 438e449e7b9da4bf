/*
 * Drives one racing car from its start through its laps. Start copies the table row and sets the
 * speed and booster looks; after that the animator moves the car, LateUpdate turns it, and the
 * finish trigger leads to OnLap, which shows the amount and pays it. The shown amount
 * (_coinEarning) and the paid one are computed separately, so changing one does not change the
 * other. The booster and upgrade methods adjust movementSpeed or the animator speed, and the
 * exhaust effects under exhaustPosition follow the speed state.
 */
#include "gameplay/car_controller.h"

#include <cmath>
#include <numbers>

#include "boosters/earning_booster_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/shop_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/scene_log.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gameplay/endpoint_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/gold_hud_manager.h"
#include "hud/particle_controller.h"
#include "hud/particle_manager.h"
#include "store/member_ship_manager.h"

namespace {

bool SpeedBoosterRunning() {
    return SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->isTimerRunning;
}

bool SpeedBoosterHasTime() {
    return SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->remainingTime > 0;
}

bool EarningBoosterRunning() {
    return EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->isTimerRunning;
}

// Needs at least a full second, unlike the speed booster: with 0.5 s left a lap already pays the
// single amount.
bool EarningBoosterHasTime() {
    return EarningBoosterManager::ins != nullptr && EarningBoosterManager::ins->remainingTime >= 1;
}

}  // namespace

bool CarController::eventGame() const {
    return GameManager::enumRaceType != ENUM_raceType::central;
}

void CarController::Start() {
    instantiatRewardCoin = true;
    _currentCar = CarRepository::GetCarByIndex(carIndex);
    _coinEarning = _currentCar.coinEarning;
    movementSpeed = _currentCar.movementSpeed;
    initialSpeed = _currentCar.initialSpeed;
    if (_animator == nullptr) _animator = gameObject().getComponent<engine::Animator>();
    if (_animator != nullptr) {
        // Cars restored while the scene starts spread over the track instead of queueing at
        // the start.
        if (GameManager::ins != nullptr && GameManager::ins->isRunnningGame)
            _animator->Play(kRoundState, CommonFunctions::rnd(0.0f, 1.0f));
        _animator->speed = movementSpeed;
    }
    // In the main game without a booster neither call is needed: the animator already has
    // movementSpeed, and only event cars carry a flame.
    if (SpeedBoosterRunning())
        MakeCarsSpeedFaster();
    else if (eventGame())
        MakeCarsSpeedNormal();
    // Affects the shown amount only; OnLap applies the booster to the payment itself.
    if (EarningBoosterRunning()) _coinEarning *= 5;
    // An event car runs its first lap with the turbo; its first finish line slows it down.
    if (eventGame() && !SpeedBoosterHasTime()) MakeCarsSpeedFaster();
}

// The heading comes from the movement since the last frame, in degrees: a step of (0, 0.1) gives
// 90. The first frame has nothing to compare with, and a car that barely moved keeps its heading,
// since atan2 of a zero step would turn it to 0.
void CarController::LateUpdate() {
    const engine::Vec3 now = gameObject().worldPosition();
    if (hasLastPosition_) {
        const engine::Vec3 step = now - lastPosition_;
        if (std::abs(step.x) + std::abs(step.y) > 1e-5f)
            gameObject().transform.localRotation =
                std::atan2(step.y, step.x) * 180 / std::numbers::pi_v<float>;
    }
    lastPosition_ = now;
    hasLastPosition_ = true;
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag != kEndPointTag) return;
    OnLap();
}

void CarController::OnLap() {
    EndpointController* finish = EndpointController::ins;
    // The flag is static, so one car's lap silences the indicator for all cars until it is
    // rearmed. Only the display is skipped; the lap is still paid.
    if (instantiatRewardCoin) {
        instantiatRewardCoin = false;
        if (finish != nullptr) {
            finish->ShowCoinParticle();
            finish->PlayPulse();
            finish->ShowCoinIndicator(_coinEarning, gameObject().worldPosition());
            finish->RearmIndicator(kIndicatorRearm);
        } else {
            // The lambda captures nothing because the closure is gone once this statement ends,
            // while the routine still resumes later; a capture would dangle. The static flag needs
            // none.
            StartRoutine([]() -> engine::Routine {
                co_await engine::wait::seconds(kIndicatorRearm);
                instantiatRewardCoin = true;
            }());
        }
    }
    if (finish != nullptr) finish->PlayEndlineSoundFx();

    // The table's earning now, not the copy taken at the start: an upgrade bought meanwhile
    // counts from the next lap.
    double credit = CarRepository::GetCarByIndex(carIndex).coinEarning;
    // An earning of 100 pays 500 with 2 s of booster left.
    if (EarningBoosterHasTime()) credit *= 5;
    CreditLap(credit);

    // From the exchange window's first opening on, also while it is closed.
    if (GoldHudManager::ins != nullptr) GoldHudManager::ins->UpdateStatistics();
    if (ShopManager::ins != nullptr && GameHudManager::ins != nullptr) {
        const auto* shop = GameHudManager::ins->shopGuiController;
        if (shop != nullptr && shop->gameObject().activeInHierarchy())
            ShopManager::ins->UpdateCarBuyablePossibility();
    }
    // Runs on each event lap without booster time, not just the first; MakeCarsSpeedNormal clears
    // the exhaust before adding a flame, so flames do not pile up.
    if (eventGame() && !SpeedBoosterHasTime()) MakeCarsSpeedNormal();
}

void CarController::CreditLap(double amount) {
    if (CoinManager::ins != nullptr) {
        CoinManager::ins->Add(amount);
        return;
    }
    SceneLog::Once(world(), className(), "no CoinManager in the scene; laps credit nothing");
}

// movementSpeed never contains the booster's doubling; it is applied only here and in
// MakeCarsSpeedFaster, so upgrades during a boost do not double it twice.
float CarController::CurrentAnimatorSpeed() const {
    return SpeedBoosterRunning() ? movementSpeed * 2 : movementSpeed;
}

void CarController::ClearExhaust() {
    if (exhaustPosition == nullptr) return;
    for (const auto& effect : exhaustPosition->children()) world().destroy(effect.get());
}

void CarController::MakeCarsSpeedFaster() {
    if (_animator != nullptr) _animator->speed = movementSpeed * 2;
    // An event car may still carry the flame from MakeCarsSpeedNormal, which the trail replaces.
    if (eventGame()) ClearExhaust();
    if (ParticleManager::ins == nullptr) return;
    engine::GameObject* trail = MakeExhaustEffect(ParticleManager::ins->turboParticle);
    auto* turbo = trail != nullptr ? trail->getComponent<ParticleController>() : nullptr;
    if (turbo == nullptr) return;
    const STRUCT_car row = CarRepository::GetCarByIndex(carIndex);
    // Uses the table's speed, not the upgraded movementSpeed, so upgrades do not change the
    // trail's lifetime.
    turbo->SetStartLifeTime(row.movementSpeed * 2);
    turbo->SetParticleColor(row.hexColor);
}

void CarController::MakeCarsSpeedNormal() {
    if (_animator != nullptr) _animator->speed = movementSpeed;
    ClearExhaust();
    if (!eventGame() || ParticleManager::ins == nullptr) return;
    MakeExhaustEffect(ParticleManager::ins->fireParticle);
}

// Callers must accept null: without an anchor, a path or a known template the car simply runs
// without the effect.
engine::GameObject* CarController::MakeExhaustEffect(const std::string& path) {
    if (exhaustPosition == nullptr || path.empty() || !world().hasTemplate(path)) return nullptr;
    engine::GameObject* effect = world().instantiate(path, exhaustPosition);
    effect->transform.localPosition = {};
    effect->transform.localRotation = 0;
    return effect;
}

// Computed from initialSpeed, so repeated calls replace each other instead of compounding. With
// initialSpeed 2, 50 percent gives 3, or 4.5 for a member, and the animator runs at 9 while the
// speed booster is on; a later 100 percent gives a non-member 4, not 6.
void CarController::MakeCarsSpeedFaster(float percentage) {
    movementSpeed = initialSpeed * (1 + percentage / 100);
    if (MemberShipManager::IsMember()) movementSpeed *= 1.5f;
    if (_animator != nullptr) _animator->speed = CurrentAnimatorSpeed();
}

// Multiplies the current speed, so repeated calls do compound: 50 percent twice takes 2 to 3 and
// then 4.5. It should run once per membership start; a later percentage upgrade recomputes the
// speed and adds the member factor itself.
void CarController::MakeCarsSpeedFasterShip(float percentage) {
    movementSpeed *= 1 + percentage / 100;
    if (_animator != nullptr) _animator->speed = CurrentAnimatorSpeed();
}

void CarController::MakeCarsEarningIncrease() {
    _coinEarning *= 5;
}

// Must pair with one earlier increase, either MakeCarsEarningIncrease or the one in Start for a
// car that began during the booster; 500 then returns to 100.
void CarController::MakeCarsEarningNormal() {
    _coinEarning /= 5;
}

void CarController::BackToReferenceSlot() {
    world().destroy(&gameObject());
}
