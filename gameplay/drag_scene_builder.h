#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the merge part of the main scene: the merge and swap mechanisms, the auto-merge manager
// with its button and time bar on the HUD canvas (when the scene has one), and the tour's step
// machine when the scene has none yet. Run inside the scene build, after the board and the HUD.
class DragSceneBuilder {
  public:
    static constexpr const char* kManagers = "MergeManagers";
    static constexpr const char* kAutoMergeButton = "AutoMergeButton";
    static constexpr const char* kAutoMergeBar = "AutoMergeBar";
    static constexpr const char* kHudCanvas = "HudCanvas";

    struct Merge {
        engine::GameObject* managers = nullptr;
        engine::GameObject* autoMergeButton = nullptr;  // null without a HUD canvas
    };

    static Merge build(engine::World& world);
};
