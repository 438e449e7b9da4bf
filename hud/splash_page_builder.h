#pragma once

namespace engine {
class GameObject;
class Slider;
class World;
}  // namespace engine

// The splash page: the game's name, a picture of a car and the loading bar on a dark
// background. The splash scene shows it on a canvas of its own; the main scene shows it over
// everything as the loading overlay.
class SplashPageBuilder {
  public:
    static constexpr const char* kPage = "SplashScreen";
    static constexpr const char* kLoadSlider = "LoadSlider";

    struct Page {
        engine::GameObject* page = nullptr;
        engine::GameObject* backGradient = nullptr;
        engine::GameObject* splashImage = nullptr;
        engine::GameObject* logo = nullptr;
        engine::GameObject* loadingBar = nullptr;  // the bar's frame, with its label
        engine::Slider* slider = nullptr;
    };

    // The page covers `canvas`; the bar starts hidden and empty.
    static Page Build(engine::World& world, engine::GameObject* canvas);
};
