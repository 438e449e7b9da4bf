#pragma once

namespace engine {
class World;
}

// The parts that outlive scene loads once the game has started: the transport, the server
// client, the remote-configuration reader and the server settings. The splash scene makes them;
// a scene started without the splash (a test, --scene) makes whichever is missing.
class StartupSurvivors {
  public:
    // Makes each missing survivor on a root object of its own. With probeAtWake a transport made
    // here probes the network when it wakes, as the splash would have. Returns whether the
    // transport was made: then the scene was started without the splash.
    static bool Ensure(engine::World& world, bool probeAtWake);
};
