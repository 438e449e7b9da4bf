#pragma once

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The restore page of the main scene, a full-screen window with its three buttons (take the
// server copy, keep this game, close), and the "Restore" button that asks the server for a copy
// (the career page puts it on its settings tab). The buttons call the scene's
// RestoreGameDataManager when they are clicked. Run after HudSceneBuilder::Build, which makes
// the window layer.
class RestorePageBuilder {
  public:
    static constexpr const char* kPage = "RestoreDataPage";
    static constexpr const char* kRestoreButton = "RestoreButton";
    static constexpr const char* kTakeServerCopyButton = "RestoreDataButton";
    static constexpr const char* kKeepLocalButton = "OverrideDataButton";
    static constexpr const char* kContinueButton = "ContinueButton";
    static constexpr engine::Color kTakeColor{0.20f, 0.70f, 0.32f, 1};
    static constexpr engine::Color kKeepColor{0.36f, 0.27f, 0.72f, 1};
    static constexpr engine::Color kCloseColor{0.35f, 0.37f, 0.42f, 1};

    // The page, or null when the scene has no switchboard with a window layer.
    static engine::GameObject* Build(engine::World& world);
    // The "Restore" button under `parent`, anchored at `anchor` and placed `offset` from it.
    static engine::GameObject* AddRestoreButton(engine::World& world, engine::GameObject* parent,
                                                engine::Vec2 anchor, engine::Vec2 offset);
};
