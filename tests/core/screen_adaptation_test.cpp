/*
 * Checks how the game fits its camera, HUD canvas and splash page to the screen's shape. The
 * camera tests set a screen size, build the scene while waking is held, fill in the set-up's
 * fields and release it, so the sizes are worked out in that wake-up and read back afterwards. The
 * set-up keeps its size in table units and gives the camera that size times a world-per-table
 * factor. A static safe-area flag adds half a unit, so it has to be right before the wake. The
 * ratio and shape tests run from plain tables of sizes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "core/aspect_ratio.h"
#include "core/optimization_resolution.h"
#include "core/splash_resizer.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "hud/safe_area_control.h"
#include "tests/support/test_world.h"

namespace {

// A width counts as whole once it is rounded to two decimals, so the pair can be near the exact
// ratio without being equal to it. 1242 x 2688 is exactly 207 : 448, but at height 145 the width
// is 145 x 1242 / 2688 = 66.998, which rounds to 67.00, hence 67 : 145.
TEST(AspectRatioTest, ReducesCommonScreens) {
    struct Case {
        int x, y;
        float w, h;
    };
    const Case cases[] = {
        {1080, 1920, 9, 16}, {1080, 2280, 9, 19}, {1242, 2688, 67, 145},
        {1080, 2340, 6, 13}, {1536, 2048, 3, 4},  {1200, 1920, 5, 8},
        {540, 960, 9, 16},   {7, 7, 1, 1},
    };
    for (const Case& c : cases) {
        const auto [w, h] = AspectRatio::GetAspectRatio(c.x, c.y);
        EXPECT_FLOAT_EQ(w, c.w) << c.x << " x " << c.y;
        EXPECT_FLOAT_EQ(h, c.h) << c.x << " x " << c.y;
    }
}

// A minimised window reports 0 x 0; the ratio would be infinite.
TEST(AspectRatioTest, AnEmptyScreenHasNoRatio) {
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1080, 0}, std::pair{0, 1920}}) {
        const auto [w, h] = AspectRatio::GetAspectRatio(x, y, true);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

// A screen whose ratio never rounds to two decimals ends the search at its own height.
TEST(AspectRatioTest, TheSearchEndsAtTheHeight) {
    // The width here is h / 3: 0.33, 0.67, then 1 at h = 3. The test leaves open where the search
    // stops, as long as it is not beyond 3 and the shape is kept.
    const auto [w, h] = AspectRatio::GetAspectRatio(1, 3);
    EXPECT_LE(h, 3);
    EXPECT_FLOAT_EQ(w, h / 3);
}

// Clears the safe-area flag before each test so that the table sizes come out without the extra
// half unit. A test that wants the panel sets the flag before Build, because the size is computed
// on waking.
class CameraSetupTest : public ::testing::Test {
  protected:
    void SetUp() override { SafeAreaControl::safeAreaActive = false; }
    // Every scene of the game fits a safe-area panel; later tests expect the flag set.
    void TearDown() override { SafeAreaControl::safeAreaActive = true; }

    // The camera and the HUD canvas first, then the set-up, woken together on a screen of the
    // given size.
    OptimizationResolution* Build(TestWorld& in, int width, int height, float worldPerTable = 1) {
        engine::Screen::of(in.world).width = width;
        engine::Screen::of(in.world).height = height;
        // While waking is held, the set-up can be given its scale, canvas and link after it is
        // spawned and still have them all in its first run.
        in.world.holdWake();
        auto* cameraObject = in.world.createObject("MainCamera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->addComponent<engine::Camera>();
        // No case expects 42, so a camera the set-up failed to reach would show.
        camera->orthographicSize = 42;
        canvas = in.world.createObject("Canvas")->addComponent<engine::Canvas>();
        canvas->scaler.matchWidthOrHeight = 0.5f;
        auto* setup = in.spawn<OptimizationResolution>("OptimizationResolution", nullptr);
        setup->worldUnitsPerTableUnit = worldPerTable;
        setup->layoutCanvas = canvas;
        setup->links.setLeaderboardAnchors = [this](float min, float max) {
            anchors = std::pair{min, max};
        };
        in.world.releaseWake();
        return setup;
    }
    OptimizationResolution* Build(int width, int height, float worldPerTable = 1) {
        return Build(tw, width, height, worldPerTable);
    }

    TestWorld tw;
    // Both pointers lead into the world of the last Build. Where a test makes a world per case,
    // they are good only until that world is destroyed.
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    std::optional<std::pair<float, float>> anchors;
};

TEST_F(CameraSetupTest, TableSizesFollowTheScreenShape) {
    struct Case {
        int width, height;
        float size;
        float match;  // the HUD canvas's width-or-height match afterwards
        std::optional<std::pair<float, float>> anchors;
    };
    const Case cases[] = {
        // Not in the table, tall: 640 / 1080 x 2340 = 1386.67 -> 1387 / 100 x 0.5.
        {1080, 2340, 6.935f, 0.5f, std::nullopt},
        {1536, 2048, 5.6f, 0.5f, std::pair{14.0f, 1.5f}},
        {1200, 1920, 5.7f, 0.5f, std::pair{14.0f, 1.53f}},
        {1080, 1920, 5.3f, 0.5f, std::pair{14.0f, 1.47f}},
        {1242, 2688, 6.41f, 0.5f, std::pair{14.0f, 1.3f}},
        // Not in the table, wide: 5.5 and the canvas follows the height.
        {1000, 1100, 5.5f, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        TestWorld fresh;  // the set-up runs when it wakes: a world per case
        // The recorded pair lives in the fixture and outlasts each world. Without the reset, 1000
        // x 1100, which sends no anchors, would still show the 14 and 1.3 of 1242 x 2688.
        anchors.reset();
        const OptimizationResolution* setup = Build(fresh, c.width, c.height);
        EXPECT_NEAR(setup->orthographicSize, c.size, 1e-4) << c.width << " x " << c.height;
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(canvas->scaler.matchWidthOrHeight, c.match) << c.width;
        EXPECT_EQ(anchors, c.anchors) << c.width << " x " << c.height;
    }
}

TEST_F(CameraSetupTest, AFittedSafeAreaAddsHalfAUnit) {
    SafeAreaControl::safeAreaActive = true;
    Build(1080, 2340);
    EXPECT_NEAR(camera->orthographicSize, 7.435f, 1e-4);
}

// The game's window: 9 : 16 with the safe-area panel is the board's own view.
TEST_F(CameraSetupTest, TheDefaultWindowKeepsTheBoardView) {
    SafeAreaControl::safeAreaActive = true;
    // The 9 : 16 row gives 5.3 and the panel adds 0.5, so the set-up keeps 5.8 in table units. The
    // board's table size is 5.8 too, so the factor 9.6 / 5.8 gives the camera 9.6 world units.
    OptimizationResolution* setup = Build(540, 960, 9.6f / OptimizationResolution::kTableSizeOfBoard);
    EXPECT_NEAR(setup->orthographicSize, 5.8f, 1e-4);
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4);
}

TEST_F(CameraSetupTest, AMinimisedWindowKeepsTheLastSize) {
    SafeAreaControl::safeAreaActive = true;
    OptimizationResolution* setup = Build(540, 960);
    const float before = camera->orthographicSize;
    engine::Screen::of(tw.world).width = 0;
    engine::Screen::of(tw.world).height = 0;
    // Called directly, because the wake-up that computed the first size is over.
    setup->SetCameraorthographicSize();
    EXPECT_FLOAT_EQ(camera->orthographicSize, before);
    EXPECT_FALSE(OptimizationResolution::IpadResolution());
    EXPECT_FALSE(OptimizationResolution::TooHighAspect());
}

TEST_F(CameraSetupTest, TheCurrencyAnchorGoesToTheTopAndTheSliderFollowsItsAnchors) {
    engine::Screen::of(tw.world).width = 540;
    engine::Screen::of(tw.world).height = 960;
    tw.world.holdWake();
    auto* cameraObject = tw.world.createObject("MainCamera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->addComponent<engine::Camera>();
    auto* hud = tw.world.createObject("Canvas");
    // The reference equals the screen, so the canvas scale is 1 and a canvas unit is one pixel.
    // The shift of 10 at the end relies on this.
    hud->addComponent<engine::Canvas>()->scaler.referenceResolution = {540, 960};
    hud->addComponent<engine::RectTransform>()->stretchToParent();
    auto* slider = tw.world.createObject("Slider", hud);
    slider->addComponent<engine::RectTransform>();
    auto* sliderPos = tw.world.createObject("SliderPos");
    sliderPos->setWorldPosition({1, 1, 0});
    auto* currencyPos = tw.world.createObject("currencyPos");
    // This 3 goes into the slider's height, 1 + (3 - 1) x 0.15 = 1.3, although the same wake-up
    // moves the object to 0.9 x 5.3 = 4.77. The slider has to be placed from the old height; the
    // new one would give about 1.57.
    currencyPos->setWorldPosition({0, 3, 0});
    auto* setup = tw.spawn<OptimizationResolution>("OptimizationResolution", nullptr);
    setup->Slider = slider;
    setup->SliderPos = sliderPos;
    setup->currencyPos = currencyPos;
    tw.world.releaseWake();
    // 9 : 16 without a panel: 5.3.
    EXPECT_NEAR(currencyPos->worldPosition().y, 0.9f * 5.3f, 1e-4);
    // The slider sits at (1, 1 + (3 - 1) x 0.15) in the world, on the screen.
    const engine::Vec3 expected = camera->worldToScreen({1, 1.3f, 0});
    const engine::Vec2 at = slider->getComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(at.x, expected.x, 0.01);
    EXPECT_NEAR(at.y, expected.y, 0.01);
    setup->SetSliderCoinPlacemanet(10);
    EXPECT_NEAR(slider->getComponent<engine::RectTransform>()->screenPosition().y,
                expected.y - 10, 0.01);
}

// The classes overlap: 1.6 is both wide and medium, and 1.78 is both medium and the exact 177
// shape. At the tall end they do not: 2160 / 1080 = 2.0 is high only, and 2290 / 1080 = 2.12 is
// too high only.
TEST(ScreenShapeTest, ShapeTestsFollowHeightOverWidth) {
    struct Case {
        int width, height;
        bool ipad, medium, exact177, high, tooHigh;
    };
    const Case cases[] = {
        {1200, 1920, true, true, false, false, false},    // 1.6 exactly
        {1080, 1920, false, true, true, false, false},    // 1.78
        {1080, 2160, false, false, false, true, false},   // 2.0
        {1080, 2290, false, false, false, false, true},   // 2.12
        {1536, 2048, true, false, false, false, false},   // 1.33
    };
    for (const Case& c : cases) {
        TestWorld tw;
        engine::Screen::of(tw.world).width = c.width;
        engine::Screen::of(tw.world).height = c.height;
        EXPECT_EQ(OptimizationResolution::IpadResolution(), c.ipad) << c.height;
        EXPECT_EQ(OptimizationResolution::TooWideAspect(), c.ipad) << c.height;
        EXPECT_EQ(OptimizationResolution::MediumWideApect(), c.medium) << c.height;
        EXPECT_EQ(OptimizationResolution::ExactResolution177(), c.exact177) << c.height;
        EXPECT_EQ(OptimizationResolution::HighAspect(), c.high) << c.height;
        EXPECT_EQ(OptimizationResolution::TooHighAspect(), c.tooHigh) << c.height;
    }
}

// The splash page's parts on a screen of the given size, woken with the resizer.
struct SplashPage {
    explicit SplashPage(int width, int height) {
        engine::Screen::of(tw.world).width = width;
        engine::Screen::of(tw.world).height = height;
        tw.world.holdWake();
        auto* resizer = tw.spawn<SplashResizer>("Splash", nullptr);
        auto part = [&](const char* name) {
            auto* object = tw.world.createObject(name, &resizer->gameObject());
            // The width of 400 is the starting value against which the tests tell a resized
            // slider, 377 on a wide screen, from an untouched one.
            object->addComponent<engine::RectTransform>()->sizeDelta = {400, 40};
            return object;
        };
        bar = resizer->loadingBar = part("LoadingBar");
        image = resizer->splashImage = part("SplashImage");
        logo = resizer->logo = part("Logo");
        slider = resizer->slider = part("Slider");
        gradient = resizer->backGradient = part("BackGradient");
        tw.world.releaseWake();
    }
    static engine::RectTransform& rect(engine::GameObject* part) {
        return *part->getComponent<engine::RectTransform>();
    }
    TestWorld tw;
    engine::GameObject *bar, *image, *logo, *slider, *gradient;
};

TEST(SplashResizerTest, AWideScreenMovesTheParts) {
    SplashPage page(1200, 1920);  // h/w 1.6 counts as wide
    EXPECT_FLOAT_EQ(SplashPage::rect(page.bar).anchoredPosition.y, -80);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.slider).sizeDelta.x, 377);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.logo).anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(page.logo->transform.localScale.x, 0.95f);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.image).anchoredPosition.y, 140);
}

TEST(SplashResizerTest, AVeryTallScreenLowersThePictureOnly) {
    SplashPage page(1080, 2340);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.bar).anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.image).anchoredPosition.y, -60);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.gradient).anchorMin.y, 0.8f);
}

TEST(SplashResizerTest, AnOrdinaryPhoneKeepsThePage) {
    // 960 / 540 = 1.78 is neither wide nor very tall, so the parts must keep the values they
    // started with.
    SplashPage page(540, 960);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.bar).anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.image).anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(SplashPage::rect(page.slider).sizeDelta.x, 400);
}

}  // namespace
