/*
 * Creates the scene's visual effects and paces the booster labels. Most effects go through Spawn,
 * which places a template copy and can schedule its removal; longer sequences run as routines that
 * hold handles, because an effect may vanish while they wait. A coin fly-in sets playCollectCoin
 * and shuts the board, and PlayCoinCollectFx must follow to clear the flag and start the unlock.
 * Diamond landings read that flag so as not to open the board early. Label routines take turns
 * through the label's visibility and, in a reward chain, through myLock.
 */
#include "hud/particle_manager.h"

#include <cmath>

#include "boosters/booster_anim_lable_controller.h"
#include "boosters/daily_rewards_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/center_coin_reward.h"
#include "hud/collect_coins.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"

namespace {

ParentsRepository* Parents() {
    return ParentsRepository::ins;
}

engine::GameObject* FxParent() {
    return Parents() != nullptr ? Parents()->FX : nullptr;
}

engine::GameObject* ParticlesParent() {
    return Parents() != nullptr ? Parents()->particles : nullptr;
}

ImportantPointsRepository* Points() {
    return ImportantPointsRepository::ins;
}

// A missing object counts as not shown, so a window absent from the scene never holds a label
// back.
bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Where a screen element or scene object should stand to be at `screen` (pixels, y down).
void PlaceAtScreenPoint(engine::GameObject& object, engine::Vec2 screen) {
    if (auto* rect = object.getComponent<engine::RectTransform>()) {
        rect->setScreenPosition(screen);
        return;
    }
    // A scene object is put on the plane z = 0 whatever depth the camera conversion returns.
    const engine::Vec3 world =
        engine::Camera::mainView(object.world()).screenToWorld({screen.x, screen.y, 0});
    object.setWorldPosition({world.x, world.y, 0});
}

// One step of at most maxStep along the straight line: from x = 0 to x = 10 with step 0.5 gives
// 0.5. Once the rest is no longer than a step it returns `to` itself, without rounding error, and
// MergeFlight relies on that for its exact comparison with the target.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 way = to - from;
    const float length = engine::distance(from, to);
    if (length <= maxStep || length == 0) return to;
    return from + way * (maxStep / length);
}

// The wait runs on the gate, not on the particle manager, so it belongs to the object whose state
// it changes. Without a gate there is nothing to unlock.
void StartUnlockAfterDelay() {
    if (EventHandleManager* gate = EventHandleManager::ins)
        gate->StartRoutine(gate->ActiveByDelay(ParticleManager::kBoardUnlockDelay));
}

}  // namespace

void ParticleManager::Awake() {
    engine::claimSingleton(ins, this);
}

void ParticleManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// Screen elements already know their screen point; other objects are projected through the main
// camera. The result is in the units PlaceAtScreenPoint takes, so the two can be chained.
engine::Vec2 ParticleManager::ScreenPointOf(const engine::GameObject& object) {
    if (const auto* rect = object.getComponent<engine::RectTransform>())
        return rect->screenPosition();
    const engine::Vec3 screen =
        engine::Camera::mainView(object.world()).worldToScreen(object.worldPosition());
    return {screen.x, screen.y};
}

engine::GameObject* ParticleManager::Spawn(const std::string& path, engine::GameObject* parent,
                                           engine::Vec3 position, double lifetime) {
    if (path.empty() || !world().hasTemplate(path)) {
        HDebug::Log(className(), "no effect template " + (path.empty() ? "(none)" : path));
        return nullptr;
    }
    engine::GameObject* effect = world().instantiate(path, parent);
    // The world position is set after parenting, so the parent's own offset does not shift the
    // effect. The rotation is local and still follows the parent.
    effect->setWorldPosition(position);
    effect->transform.localRotation = 0;
    // A lifetime of 0 means no timer: the caller must end the effect itself, as PlayParticle,
    // PlayFxAfterMerge and the earnings effect do.
    if (lifetime > 0) DestroyAfter(effect, lifetime);
    return effect;
}

void ParticleManager::DestroyAfter(engine::GameObject* object, double seconds) {
    // The timer keeps a handle rather than the pointer, so an effect destroyed earlier by other
    // code is simply skipped when the time is up.
    StartRoutine(DestroyLater(object->handle(), seconds));
}

engine::Routine ParticleManager::DestroyLater(engine::Handle<engine::GameObject> object,
                                              double seconds) {
    co_await engine::wait::seconds(seconds);
    if (auto* target = object.get()) world().destroy(target);
}

void ParticleManager::PlayStartPointParticle() {
    if (Points() == nullptr || Points()->raceStartPoint == nullptr || Parents() == nullptr) return;
    Spawn(startPointParticle, Parents()->particles, Points()->raceStartPoint->worldPosition(),
          kStartPointSeconds);
}

void ParticleManager::CarDeletingParticle() {
    if (trashPosition == nullptr) return;
    const engine::Vec3 at = trashPosition->worldPosition();
    PlayParticle(removingCarParticle, at.x, at.y, at.z + 0.1f);
    StartRoutine(SecondTrashEffect());
}

engine::Routine ParticleManager::SecondTrashEffect() {
    co_await engine::wait::seconds(kTrashSecondDelay);
    // The bin is looked up again after the wait, so the second effect stands where the bin is at
    // that moment.
    if (trashPosition == nullptr) co_return;
    const engine::Vec3 at = trashPosition->worldPosition();
    PlayParticle(removingCarParticle2, at.x, at.y, at.z);
}

void ParticleManager::PlayParticle(const std::string& path, float x, float y, float z) {
    engine::GameObject* effect = Spawn(path, ParticlesParent(), {x, y, z}, 0);
    if (effect == nullptr) return;
    // The duration can be read only from the finished copy, which is why Spawn gets no lifetime
    // here. A template without an emitter gets 0 seconds and goes as soon as the timer routine
    // resumes.
    const auto* system = effect->getComponentInChildren<engine::ParticleEmitter>(true);
    DestroyAfter(effect, system != nullptr ? system->duration : 0);
}

void ParticleManager::PlayFxBehindNewCar(engine::Vec3 pos) {
    Spawn(roundingFX, FxParent(), {pos.x, pos.y, 0}, kBehindNewCarSeconds);
}

void ParticleManager::PlayPoofStar(engine::Vec3 pos) {
    Spawn(poofStart, FxParent(), pos, kPoofSeconds);
}

void ParticleManager::PlayBoxParticle(engine::Vec3 pos) {
    Spawn(BoxParticle, FxParent(), {pos.x, pos.y + 0.3f, pos.z}, kBoxSeconds);
}

void ParticleManager::PlayFxAfterMerge(engine::Vec3 pos) {
    if (levelInfoPos == nullptr) return;
    const engine::Vec2 badge = ScreenPointOf(*levelInfoPos);
    // The badge lives in screen space and the effect in world space, so its point is converted
    // once at the start. The flight does not follow a badge or camera that moves later.
    const engine::Vec3 world =
        engine::Camera::mainView(this->world()).screenToWorld({badge.x, badge.y, 0});
    engine::GameObject* effect = Spawn(afterMergeFX, FxParent(), pos, 0);
    if (effect == nullptr) return;
    StartRoutine(MergeFlight(effect->handle(), {world.x, world.y, kMergeTargetDepth}));
}

// Moves the effect step by step, then plays the badge's effect and cleans up. If the effect
// disappears during a flight step the routine ends there and the badge effect is not restarted;
// after arrival the restart no longer depends on it.
engine::Routine ParticleManager::MergeFlight(engine::Handle<engine::GameObject> effect,
                                             engine::Vec3 target) {
    do {
        co_await engine::wait::seconds(kMergeFlightStepSeconds);
        engine::GameObject* flying = effect.get();
        if (flying == nullptr) co_return;
        // The step is scaled by frame time: a 0.02 s frame moves 25 x 0.02 = 0.5 units, so a
        // distance of 10 takes about 20 steps.
        const auto step = static_cast<float>(time().deltaTime) * kMergeFlightSpeed;
        flying->setWorldPosition(MoveTowards(flying->worldPosition(), target, step));
    } while (effect && effect->worldPosition() != target);
    co_await engine::wait::seconds(kLevelFxDelay);
    RestartLevelFx();
    co_await engine::wait::seconds(kMergeFxLinger);
    if (auto* flying = effect.get()) world().destroy(flying);
}

void ParticleManager::RestartLevelFx() {
    if (lvlFx == nullptr) return;
    engine::GameObject& badgeFx = lvlFx->gameObject();
    // Switching off before on gives the badge object a fresh activation even when it is already
    // active, and leaves it active afterwards.
    badgeFx.setActive(false);
    badgeFx.setActive(true);
    lvlFx->play(true);
}

void ParticleManager::playEarningsParticle() {
    // The handle is empty again once the effect has been destroyed, also by other code, so a new
    // one can then be made.
    if (earningParticleObject) return;
    if (engine::GameObject* effect = Spawn(earningsParticle, nullptr, {}, 0))
        earningParticleObject = effect->handle();
}

void ParticleManager::DestroyEarningsParticle() {
    if (auto* effect = earningParticleObject.get()) world().destroy(effect);
    earningParticleObject = nullptr;
}

// Locks the board and starts the fly-in. Every path that shuts the board must lead to
// PlayCoinCollectFx, which is why the fallback calls it directly when there is nothing to fly.
void ParticleManager::CollectCoins(ENUM_coinParticleMode mode) {
    playCollectCoin = true;
    if (EventHandleManager::ins != nullptr) EventHandleManager::ins->InactiveMouse();
    ImportantPointsRepository* points = Points();
    if (points == nullptr || coinCollect.empty() || !world().hasTemplate(coinCollect)) {
        // Nothing flies: land at once, so that the board does not stay shut.
        HDebug::Log(className(), "no coin fly-in in the scene");
        PlayCoinCollectFx(mode);
        return;
    }
    engine::GameObject* flyIn = world().instantiate(coinCollect, points->diamondCollectParent);
    auto* coins = flyIn->getComponent<::CollectCoins>();
    // The template may come without the component; one is added so that mode and destination have
    // a place to go.
    if (coins == nullptr) coins = flyIn->addComponent<::CollectCoins>();
    coins->coinParticleMode = mode;
    engine::GameObject* end =
        mode == ENUM_coinParticleMode::topPos ? points->topCoin : points->centerCoin;
    // Without an end anchor the coins get their own starting point as destination.
    coins->destination = end != nullptr ? ScreenPointOf(*end) : ScreenPointOf(*flyIn);
}

void ParticleManager::PlayCoinCollectFx(ENUM_coinParticleMode mode) {
    playCollectCoin = false;
    // The unlock is started before the checks for anchors below, so a scene lacking the coin
    // objects still gets its board back.
    StartUnlockAfterDelay();
    ImportantPointsRepository* points = Points();
    if (points == nullptr) return;
    if (mode == ENUM_coinParticleMode::topPos) {
        if (points->topCoin == nullptr) return;
        // The burst is made at the origin and then moved, because its final place is a screen
        // point that depends on whether the copy is a screen element.
        if (engine::GameObject* burst =
                Spawn(coinCollectFx, points->topCoin, {}, kCoinBurstSeconds))
            PlaceAtScreenPoint(*burst, ScreenPointOf(*points->topCoin));
        return;
    }
    if (CenterCoinReward::ins != nullptr) CenterCoinReward::ins->PlayCoinAnimation();
    if (points->centerCoin == nullptr) return;
    engine::GameObject* burst =
        Spawn(coinCollectFx, Parents() != nullptr ? Parents()->CenterCoinUI : nullptr, {},
              kCoinBurstSeconds);
    if (burst == nullptr) return;
    PlaceAtScreenPoint(*burst, ScreenPointOf(*points->centerCoin));
    burst->transform.localScale = {kCenterBurstScale, kCenterBurstScale, 1};
}

void ParticleManager::CollectDiamonds() {
    ImportantPointsRepository* points = Points();
    if (points == nullptr || diamondCollect.empty() || !world().hasTemplate(diamondCollect)) {
        HDebug::Log(className(), "no diamond fly-in in the scene");
        return;
    }
    engine::GameObject* flyIn = world().instantiate(diamondCollect, points->diamondCollectParent);
    flyIn->transform.localRotation = 0;
    const engine::Vec2 screen = engine::Camera::mainView(world()).screenSize;
    // Half the screen size is rounded down to whole pixels: a width of 1125 gives 562.
    PlaceAtScreenPoint(*flyIn, {std::floor(screen.x / 2), std::floor(screen.y / 2)});
}

void ParticleManager::PlayCollectFx() {
    // While coins are still flying, their landing will start the unlock. Starting it here too
    // would open the board before the coins arrive.
    if (!playCollectCoin) StartUnlockAfterDelay();
    ImportantPointsRepository* points = Points();
    if (points == nullptr || points->diamond == nullptr) return;
    if (engine::GameObject* burst =
            Spawn(diamondCollectFx, points->diamond, {}, kDiamondBurstSeconds))
        PlaceAtScreenPoint(*burst, ScreenPointOf(*points->diamond));
}

// The label itself blocks in every race type, the three windows only in the central one.
// PlayBoosterLabel asks again each frame until this is false.
bool ParticleManager::LabelMustWait() const {
    if (Shown(speedx2AnimLabel)) return true;
    if (GameManager::enumRaceType != ENUM_raceType::central) return false;
    return Shown(offlineEarningGo) || Shown(dailyRewardGo) || Shown(limitedOfferGo);
}

void ParticleManager::ShowLabel(int indexIcon) {
    if (speedx2AnimLabel == nullptr) return;
    speedx2AnimLabel->setActive(true);
    if (auto* label = speedx2AnimLabel->getComponent<BoosterAnimLableController>())
        world().guard(className(), [&] { label->SetIcon(indexIcon); });
}

void ParticleManager::HideLabel() {
    if (speedx2AnimLabel != nullptr) speedx2AnimLabel->setActive(false);
}

// Called once per chain label, before it is shown. With a count of 2 the first label leaves 1 and
// the chain goes on; the second leaves 0 and ends chain pacing for labels that have not yet chosen
// their path.
void ParticleManager::CountChainDown() {
    DailyRewardsManager* daily = DailyRewardsManager::instance;
    if (daily == nullptr) return;
    --daily->sevethDayCount;
    // The small daily rows set the count to 0 before their claim: "exactly 0" would never come
    // and every later label of the scene would be paced as a chain.
    if (daily->sevethDayCount <= 0 && HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->playAnimationReward = false;
}

engine::Routine ParticleManager::PlayBoosterLabel(int indexIcon) {
    while (LabelMustWait()) co_await engine::wait::nextFrame();
    // Read after the wait, so the pacing follows the state at the moment the label may show. On
    // the plain path nothing suspends between the last visibility check and ShowLabel, so of
    // several waiting routines one shows its label and the others see it and keep waiting.
    const bool chain =
        HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->playAnimationReward;
    if (!chain) {
        ShowLabel(indexIcon);
        co_await engine::wait::seconds(kLabelSeconds);
        HideLabel();
        co_return;
    }
    while (!myLock) co_await engine::wait::nextFrame();
    // Taken in the same step that saw it free, with no suspension between, so one chain routine at
    // a time gets past this point.
    myLock = false;
    const DailyRewardsManager* daily = DailyRewardsManager::instance;
    // The count is tested before it goes down: with 6 left there is a pause, with 5 and 4 none,
    // with 3 a pause again. That puts a gap before each group of three labels; a count of 0 also
    // pauses.
    if (daily != nullptr && daily->sevethDayCount % 3 == 0)
        co_await engine::wait::seconds(kChainPause);
    CountChainDown();
    ShowLabel(indexIcon);
    co_await engine::wait::seconds(kChainLabelSeconds);
    HideLabel();
    // Handed back after the label is hidden, so the next chain label cannot overlap it. Any exit
    // added after the token is taken must also restore it, or later chain labels wait for ever.
    myLock = true;
}

void ParticleManager::ShowBoosterLabel(int indexIcon, std::string_view caller) {
    if (ins == nullptr) {
        HDebug::Log(caller, "no ParticleManager in the scene: booster label " +
                                std::to_string(indexIcon) + " not shown");
        return;
    }
    // The routine runs on the manager, so the label's timing does not depend on the caller staying
    // alive. The caller name serves the log alone.
    ins->StartRoutine(ins->PlayBoosterLabel(indexIcon));
}
