#pragma once

class HudEvenetHandler;
class UiBuilder;

namespace engine {
class World;
}  // namespace engine

// The windows that open over the career page, each hidden right after it in its layer: the
// picture gallery and the flag gallery (a scrolling grid of items made from the two item
// templates) and the name window (the name input, the continue button and the loading mark).
// The gallery managers go on an object of their own, active from the start, so that their lists
// are built when the scene starts.
class ProfileWindowsBuilder {
  public:
    static void Build(engine::World& world, UiBuilder& ui, HudEvenetHandler& hud);
};
