#pragma once

namespace engine {
class World;
}

// Points the links through which the core managers open and close windows (the diamond shop
// when diamonds are short; the offline-earnings hand-over, the lock background and the
// membership window of the time manager) at the scene's switchboard. The links go through
// HudEvenetHandler::ins when they are called. Run at the end of the scene build.
class WindowLinks {
  public:
    static void Link(engine::World& world);
};
