#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// Fits the background map to the width of the screen when the scene starts.
class MapSize : public engine::Behaviour {
  public:
    // The last scale given to the map; the same for every instance.
    static inline float mapScale = 1;

    engine::GameObject* map = nullptr;
    engine::SpriteRenderer* mapRenderer = nullptr;  // the map's sprite renderer, taken in Awake

    void Awake() override;
    // mapScale = (2 x the main camera's orthographic size x screen width / screen height)
    //            / the map sprite's width in world units + 0.05; the map's local scale becomes
    // (mapScale, mapScale, 0). A map without a renderer or with no width is left as it is.
    void Start() override;
    std::string className() const override { return "MapSize"; }
};
