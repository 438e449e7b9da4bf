#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the effects and sound of the main scene: registers the effect templates (race start,
// trash, merge, box, turbo and fire trails, earnings, fly-ins and bursts, the label icons),
// creates ParticleManager with its anchors, the booster label, the centre coin, the fly-in layer
// on top of the HUD canvas and the level badge's effect, the sound manager with its four effect
// players, and the share button with its ShotManager. Run after the board and the HUD: it points
// the anchors of the coin and diamond fly-ins at the top bar's counters.
class EffectsSceneBuilder {
  public:
    static constexpr const char* kFlyInLayer = "FlyIns";
    static constexpr const char* kBoosterLabel = "BoosterLabel";
    static constexpr const char* kCenterCoin = "CenterCoin";
    static constexpr const char* kSounds = "Sounds";
    static constexpr const char* kShareButton = "ShareButton";
    static constexpr const char* kMusicTrack0 = "Music/normal";
    static constexpr const char* kMusicTrack1 = "Music/speedBoost";
    static constexpr int kLabelIcons = 9;

    // `canvas` is the HUD's canvas (null: a scene without a HUD gets the templates, the manager
    // and the sounds only).
    static void Build(engine::World& world, engine::GameObject* canvas);
    static void RegisterTemplates(engine::World& world);
};
