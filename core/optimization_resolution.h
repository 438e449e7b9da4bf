#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Screen;
}  // namespace engine

// Fits the game camera and two HUD widgets to the screen's shape, and answers the screen-shape
// tests the layouts use. Sizes are in table units: a 9 : 16 screen with a safe-area panel is 5.8;
// the camera gets the table size times worldUnitsPerTableUnit.
class OptimizationResolution : public engine::Behaviour {
  public:
    static constexpr float kTableSizeOfBoard = 5.8f;  // 9 : 16 with the safe-area panel
    // Above this height over width a screen counts as tall; at or below it as wide (a tablet).
    static constexpr float kWideRatio = 1.6f;
    static constexpr float kSafeAreaExtra = 0.5f;

    // One row of the camera table: the aspect pair, the camera size and the leaderboard anchors.
    struct Row {
        int w;
        int h;
        float size;
        float minAnchor;
        float maxAnchor;
    };

    struct Links {
        // Hands the leaderboard page its two anchors; empty until the page exists.
        std::function<void(float minAnchor, float maxAnchor)> setLeaderboardAnchors;
    };

    engine::Camera* mainCamera = nullptr;  // found at set-up when not given
    int targetWidth = 640;
    float pixelsToIUnits = 100;
    engine::Canvas* layoutCanvas = nullptr;
    engine::GameObject* Slider = nullptr;
    engine::GameObject* Coin = nullptr;
    engine::GameObject* SliderPos = nullptr;
    engine::GameObject* currencyPos = nullptr;
    engine::GameObject* CoinPos = nullptr;
    engine::Vec3 sliderPos_position;
    engine::Vec3 coinPos_position;
    engine::Vec3 currencyPos_position;
    // World units of the scene's camera per table unit (board half height / kTableSizeOfBoard).
    float worldUnitsPerTableUnit = 1;
    // The last size set, in table units; 0 before the first set-up.
    float orthographicSize = 0;
    Links links;

    void Awake() override;

    // Sets the camera size for the screen. A window of 0 width or height (minimised) keeps the
    // last size.
    void SetCameraorthographicSize();
    // Adds 0.5 to the camera size once a panel was fitted to the safe area.
    void IncreaseOrthoSize();
    // Places the slider and the coin widget from their recorded anchors, raised by offset pixels.
    void SetSliderCoinPlacemanet(float offset);

    // The table size of a width x height screen before the safe-area extra; 0 for an empty one.
    // Fills the anchors when the camera table has a row for the screen.
    static float TableSize(int width, int height, int targetWidth, float pixelsToIUnits,
                           const Row** row = nullptr);

    // Screen-shape tests on the current world's screen (false for an empty screen).
    static bool IpadResolution();       // h/w <= 1.6
    static bool IpadResolution(const engine::Screen& screen);
    static bool TooWideAspect();        // h/w <= 1.6
    static bool MediumWideApect();      // 1.6 <= h/w <= 1.8
    static bool ExactResolution177();   // 1.77 <= h/w <= 1.79
    static bool HighAspect();           // 2.0 <= h/w < 2.12
    static bool TooHighAspect();        // h/w >= 2.12
    // Height over width of the current world's screen; 0 for an empty one.
    static float HeightOverWidth();
    static float HeightOverWidth(int width, int height);

  private:
    engine::Camera* camera();
    void ApplyToCamera(engine::Camera& camera) const;
};
