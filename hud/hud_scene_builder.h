#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the HUD of the main scene for the portrait window: the canvas with the top bar
// (balances, level bar, income, name, message panel), the next-car widget, the buy-car button,
// the two window layers with the loading page, the lock background and the reward popup's page
// under the full-screen layer, the tour layer, and the HUD's managers. Called by MainScene::build
// after the board is built, so the widget can stand on the lot's anchor.
class HudSceneBuilder {
  public:
    // Returns the canvas object ("HudCanvas").
    static engine::GameObject* Build(engine::World& world);
};
