#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The glory tab: "Collected: c/10" over the ten badges, 5000 first. The badges' repository goes
// on an object of its own that is active from the start (the quest rows and the reward popup read
// the badge pictures while the tab is hidden); the tab itself goes under `parent`.
class GloryTabBuilder {
  public:
    static constexpr const char* kTab = "GloryTab";
    static constexpr const char* kRepository = "GloryCollectedRepositories";

    static engine::GameObject* Build(engine::World& world, engine::GameObject* parent);
};
