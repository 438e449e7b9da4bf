#pragma once

namespace engine {

// The clocks of one world. The world advances them in World::step; nothing else writes them.
struct GameTime {
    double time = 0;               // scaled game seconds since start
    double deltaTime = 0;          // scaled seconds of the current frame
    double unscaledTime = 0;       // real seconds since start, not affected by timeScale
    double unscaledDeltaTime = 0;  // real seconds of the current frame
    double timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;

    double realtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace engine
