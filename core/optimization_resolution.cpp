/*
 * Chooses a camera size from the screen's aspect pair, applies it to the camera and then places
 * the slider and coin widgets through that camera. Awake records the anchor positions and runs
 * SetCameraorthographicSize, which takes the size from TableSize, adds the safe-area extra and
 * ends with the placement. That order matters, because the placement converts world points with
 * the camera as it stands. The static shape tests work apart from this, on the current world's
 * screen.
 */
#include "core/optimization_resolution.h"

#include <array>
#include <cmath>

#include "core/aspect_ratio.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "hud/congratulaton_maneger.h"
#include "hud/safe_area_control.h"

namespace {

// Looked up in this order; the first matching pair wins.
constexpr std::array<OptimizationResolution::Row, 11> kCameraTable{{
    {3, 5, 6.07f, 14, 1.5f},
    {9, 16, 5.3f, 14, 1.47f},
    {1, 2, 5.85f, 14, 1.4f},
    {18, 37, 5.82f, 14, 1.38f},
    {40, 71, 5.3f, 14, 1.47f},
    {9, 19, 5.9f, 14, 1.36f},
    {9, 20, 6.4f, 14, 1.3f},
    {3, 4, 5.6f, 14, 1.5f},
    {5, 8, 5.7f, 14, 1.53f},
    {10, 15, 5.5f, 14, 1.48f},
    {67, 145, 6.41f, 14, 1.3f},
}};

constexpr float kWideScreenSize = 5.5f;
constexpr float kCurrencyHeight = 0.9f;  // of the camera size, above the centre
constexpr float kSliderTowardsCurrency = 0.15f;

// Null when there is no current world; the shape tests then see a ratio of 0 and answer false.
const engine::Screen* CurrentScreen() {
    engine::World* world = engine::World::current();
    return world != nullptr ? &engine::Screen::of(*world) : nullptr;
}

bool Between(float value, float low, float high) {
    return value >= low && value <= high;
}

void PutAtScreenPoint(engine::GameObject* widget, engine::Vec3 screen, float offset) {
    if (widget == nullptr) return;
    auto* rect = widget->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Screen rows grow downwards: raising means a smaller y.
    rect->setScreenPosition({screen.x, screen.y - offset});
}

}  // namespace

float OptimizationResolution::HeightOverWidth(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<float>(height) / static_cast<float>(width);
}

float OptimizationResolution::HeightOverWidth() {
    const engine::Screen* screen = CurrentScreen();
    return screen != nullptr ? HeightOverWidth(screen->width, screen->height) : 0;
}

bool OptimizationResolution::IpadResolution() {
    const engine::Screen* screen = CurrentScreen();
    return screen != nullptr && IpadResolution(*screen);
}

bool OptimizationResolution::IpadResolution(const engine::Screen& screen) {
    const float ratio = HeightOverWidth(screen.width, screen.height);
    // An empty screen gives ratio 0, which would pass as wide without the first test.
    return ratio > 0 && ratio <= kWideRatio;
}

bool OptimizationResolution::TooWideAspect() {
    return IpadResolution();
}

// The tests overlap: a 9 : 16 screen (about 1.778) passes both this one and ExactResolution177,
// and a ratio of 1.6 can count as both medium and wide.
bool OptimizationResolution::MediumWideApect() {
    return Between(HeightOverWidth(), 1.6f, 1.8f);
}

bool OptimizationResolution::ExactResolution177() {
    return Between(HeightOverWidth(), 1.77f, 1.79f);
}

bool OptimizationResolution::HighAspect() {
    const float ratio = HeightOverWidth();
    return ratio >= 2.0f && ratio < 2.12f;
}

bool OptimizationResolution::TooHighAspect() {
    return HeightOverWidth() >= 2.12f;
}

// Tries the table, then the fixed wide size, then a formula. A row wins even for a wide shape: 3 :
// 4 gets its 5.6, not 5.5. By the formula, a 1000 x 2300 screen with no row, a target width of 640
// and 100 pixels per unit gives 640 / 1000 * 2300 = 1472 pixels, and 1472 / 100 * 0.5 = 7.36.
float OptimizationResolution::TableSize(int width, int height, int targetWidth,
                                        float pixelsToIUnits, const Row** row) {
    if (row != nullptr) *row = nullptr;
    if (width <= 0 || height <= 0) return 0;
    const auto [x, y] = AspectRatio::GetAspectRatio(width, height);
    const int w = static_cast<int>(std::ceil(x));
    const int h = static_cast<int>(std::ceil(y));
    for (const Row& each : kCameraTable) {
        if (each.w == w && each.h == h) {
            if (row != nullptr) *row = &each;
            return each.size;
        }
    }
    if (HeightOverWidth(width, height) <= kWideRatio) return kWideScreenSize;
    const double pixels = std::round(static_cast<double>(targetWidth) / width * height);
    return static_cast<float>(pixels / pixelsToIUnits * 0.5);
}

// The anchors are recorded before the set-up, because SetSliderCoinPlacemanet moves currencyPos;
// later placements still start from the original positions.
void OptimizationResolution::Awake() {
    if (SliderPos != nullptr) sliderPos_position = SliderPos->worldPosition();
    if (currencyPos != nullptr) currencyPos_position = currencyPos->worldPosition();
    if (CoinPos != nullptr) coinPos_position = CoinPos->worldPosition();
    SetCameraorthographicSize();
}

// Looks the main camera up again on each call until one is found, then keeps it.
engine::Camera* OptimizationResolution::camera() {
    if (mainCamera == nullptr) mainCamera = engine::Camera::main(world());
    return mainCamera;
}

// With worldUnitsPerTableUnit set to the board's half height / 5.8, a table size of 5.8 shows
// exactly that half height.
void OptimizationResolution::ApplyToCamera(engine::Camera& target) const {
    target.orthographicSize = orthographicSize * worldUnitsPerTableUnit;
}

void OptimizationResolution::SetCameraorthographicSize() {
    engine::Camera* cam = camera();
    if (cam == nullptr) return;
    const engine::Screen& screen = engine::Screen::of(world());
    // A minimised window reports 0 x 0: it has no shape to fit, so the last size stays.
    if (screen.width <= 0 || screen.height <= 0) return;
    const Row* row = nullptr;
    // Assigned afresh from the table, so repeated set-ups do not pile up the safe-area extra that
    // IncreaseOrthoSize adds below.
    orthographicSize = TableSize(screen.width, screen.height, targetWidth, pixelsToIUnits, &row);
    const bool wide = HeightOverWidth(screen.width, screen.height) <= kWideRatio;
    // The scaler changes only for a wide screen without a row; a screen with a row hands over its
    // anchors instead, if the link is set.
    if (row != nullptr) {
        if (links.setLeaderboardAnchors) links.setLeaderboardAnchors(row->minAnchor, row->maxAnchor);
    } else if (wide && layoutCanvas != nullptr) {
        layoutCanvas->scaler.matchWidthOrHeight = 1;
    }
    if (wide && CongratulatonManeger::ins != nullptr) CongratulatonManeger::ins->TapToCloseGoLower();
    ApplyToCamera(*cam);
    IncreaseOrthoSize();
    SetSliderCoinPlacemanet(0);
}

// Each call adds the extra to the current size: 5.3 becomes 5.8, and a second call without a new
// set-up makes it 6.3.
void OptimizationResolution::IncreaseOrthoSize() {
    if (!SafeAreaControl::safeAreaActive) return;
    orthographicSize += kSafeAreaExtra;
    if (engine::Camera* cam = camera()) ApplyToCamera(*cam);
}

// Works from the recorded anchors, so offsets do not add up over calls. The slider's point lies
// 15% of the way up to the currency anchor: with heights 2 and 4 it is 2 + 2 * 0.15 = 2.3. The
// currency object itself goes to 0.9 of the camera size, so a size of 10 puts it at height 9.
void OptimizationResolution::SetSliderCoinPlacemanet(float offset) {
    engine::Camera* cam = camera();
    if (cam == nullptr) return;
    if (currencyPos != nullptr)
        currencyPos->setWorldPosition({0, kCurrencyHeight * cam->orthographicSize, 0});
    const engine::Vec3 sliderPoint{
        sliderPos_position.x,
        sliderPos_position.y +
            (currencyPos_position.y - sliderPos_position.y) * kSliderTowardsCurrency,
        sliderPos_position.z};
    PutAtScreenPoint(Slider, cam->worldToScreen(sliderPoint), offset);
    PutAtScreenPoint(Coin, cam->worldToScreen(coinPos_position), offset);
}
