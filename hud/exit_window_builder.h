#pragma once

namespace engine {
class World;
}  // namespace engine

// Builds what the back key and the idle hints need on a HUD that HudSceneBuilder made: the exit
// window under the full-screen layer (its exit button leaves the game, its stay button closes
// it), the back-key listener and the idle hints. Without the HUD's switchboard nothing is built.
class ExitWindowBuilder {
  public:
    static constexpr const char* kExitWindow = "ExitWindow";
    static constexpr const char* kExitButton = "ExitButton";
    static constexpr const char* kStayButton = "StayButton";
    static constexpr const char* kIdleHints = "IdleHints";

    static void Build(engine::World& world);
};
