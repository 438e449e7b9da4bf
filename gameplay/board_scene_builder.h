#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine
class BoardLayout;

// Builds the board part of the main scene from the layout data: the main camera, the background
// map, the parents and anchors, the repositories of the board, the parking-lot manager with its
// templates, the counters, the progress widget's manager, the touch gate, the trash bin and the
// free delivery. Run inside the scene build (the world holds wakes until it returns).
class BoardSceneBuilder {
  public:
    // The objects the build made, for the HUD builder and the tests.
    struct Board {
        engine::GameObject* camera = nullptr;
        engine::GameObject* map = nullptr;
        engine::GameObject* managers = nullptr;  // parent of the board's managers
        engine::GameObject* parents = nullptr;   // ParentsRepository
        engine::GameObject* anchors = nullptr;   // ImportantPointsRepository
        engine::GameObject* trash = nullptr;
    };

    static Board build(engine::World& world, const BoardLayout& layout);
};
