#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "hud/enum_coin_particle_mode.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

// The scene's effects. Callers ask for an effect and go on at once: a one-shot effect is made
// from its template under a scene parent (ParentsRepository) with the identity rotation and
// destroyed after a fixed lifetime. Nothing here changes game state but the board gate (the coin
// fly-in locks it; both fly-ins reopen it 2 s after they land when no window is open then) and the
// daily-reward label count. Templates and anchors are scene data; an effect whose template or
// parent the scene lacks is logged and skipped.
class ParticleManager : public engine::Behaviour {
  public:
    static inline ParticleManager* ins = nullptr;

    static constexpr double kStartPointSeconds = 1.2;
    static constexpr double kTrashSecondDelay = 0.2;
    static constexpr double kBehindNewCarSeconds = 1;
    static constexpr double kPoofSeconds = 2;
    static constexpr double kBoxSeconds = 2;
    static constexpr float kMergeFlightSpeed = 25;  // world units per second of frame time
    static constexpr double kMergeFlightStepSeconds = 0.01;
    static constexpr double kLevelFxDelay = 0.4;
    static constexpr double kMergeFxLinger = 1.5;
    static constexpr float kMergeTargetDepth = -5;
    static constexpr float kBoardUnlockDelay = 2;
    static constexpr double kCoinBurstSeconds = 2;
    static constexpr double kDiamondBurstSeconds = 4;
    static constexpr float kCenterBurstScale = 7;
    static constexpr double kLabelSeconds = 3;
    static constexpr double kChainLabelSeconds = 2.5;
    static constexpr double kChainPause = 1.5;

    // Templates (scene data).
    std::string endPointParticle;
    engine::GameObject* endPointTransform = nullptr;
    std::string removingCarParticle, removingCarParticle2;
    std::string roundingFX;
    std::string afterMergeFX;
    std::string BoxParticle;
    std::string fireParticle, turboParticle;
    std::string earningsParticle;
    std::string poofStart;
    std::string UnderClimeItem;
    std::string diamondCollect, diamondCollectFx;
    std::string coinCollect, coinCollectFx;
    std::string startPointParticle;
    std::string circleStarParticle;
    std::string speedBoosterRewardFx;
    // Scene objects: the booster label and the windows it waits for.
    engine::GameObject* speedx2AnimLabel = nullptr;
    engine::GameObject* dailyRewardGo = nullptr;
    engine::GameObject* offlineEarningGo = nullptr;
    engine::GameObject* limitedOfferGo = nullptr;
    engine::ParticleEmitter* lvlFx = nullptr;                  // the level badge's effect
    engine::GameObject* trashPosition = nullptr;               // the bin
    engine::GameObject* levelInfoPos = nullptr;                // the level badge (a screen element)
    engine::Handle<engine::GameObject> earningParticleObject;  // the live earnings effect
    bool myLock = true;            // the daily-reward label chain's token; true while free
    bool playCollectCoin = false;  // a coin fly-in is on its way

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ParticleManager"; }

    // At the race start, under the particles parent, for 1.2 s.
    void PlayStartPointParticle();
    // The two trash effects at the bin, the second 0.2 s after the first.
    void CarDeletingParticle();
    // `path` at (x, y, z) under the particles parent, for its particle system's duration.
    void PlayParticle(const std::string& path, float x, float y, float z);
    void PlayFxBehindNewCar(engine::Vec3 pos);
    // The merge effect flies from pos to the level badge at 25 units/s; 0.4 s after it arrives
    // the badge's effect restarts, and the flying effect goes 1.5 s later.
    void PlayFxAfterMerge(engine::Vec3 pos);
    void PlayPoofStar(engine::Vec3 pos);
    void PlayBoxParticle(engine::Vec3 pos);
    // One earnings effect at most: a second call while one is alive does nothing.
    void playEarningsParticle();
    void DestroyEarningsParticle();

    // The diamond fly-in from the screen's centre to the diamond counter; it does not lock the
    // board.
    void CollectDiamonds();
    // The coin fly-in to the centre coin or the top coin counter; locks the board at once.
    void CollectCoins(ENUM_coinParticleMode mode);
    // The coin fly-in has landed: the delayed unlock and the burst at its destination.
    void PlayCoinCollectFx(ENUM_coinParticleMode mode);
    // The first diamond has landed: the delayed unlock (unless a coin fly-in is on its way) and
    // the burst at the counter.
    void PlayCollectFx();

    // The booster label with icon `indexIcon` (see BoosterAnimLableController), started on this
    // manager. It waits until the screen is free of the label itself and, in the main game, of
    // the offline-earnings, daily-reward and limited-offer windows; it then shows for 3 s, or,
    // while the daily-reward chain runs, one label at a time for 2.5 s, counting the chain down.
    engine::Routine PlayBoosterLabel(int indexIcon);
    // Starts PlayBoosterLabel on the live manager; without one the label is logged as missing.
    static void ShowBoosterLabel(int indexIcon, std::string_view caller);

    // The screen point (pixels, y down) of a screen element, or of a scene object through the
    // main camera.
    static engine::Vec2 ScreenPointOf(const engine::GameObject& object);

  private:
    // A copy of `path` at `position` under `parent` with the identity rotation, destroyed after
    // `lifetime` seconds when positive; null (logged) when the scene has no such template.
    engine::GameObject* Spawn(const std::string& path, engine::GameObject* parent,
                              engine::Vec3 position, double lifetime);
    void DestroyAfter(engine::GameObject* object, double seconds);
    engine::Routine DestroyLater(engine::Handle<engine::GameObject> object, double seconds);
    engine::Routine SecondTrashEffect();
    engine::Routine MergeFlight(engine::Handle<engine::GameObject> effect, engine::Vec3 target);
    void RestartLevelFx();
    bool LabelMustWait() const;
    void ShowLabel(int indexIcon);
    void HideLabel();
    // The daily-reward chain's count after one label (cleared at 0 or below).
    void CountChainDown();
};
