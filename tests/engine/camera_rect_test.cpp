/*
 * Checks the conversions from world and canvas units to screen pixels. Parameterised cases push
 * points through a CameraView and back, and feed screen sizes to a CanvasScaler, against figures
 * that can be worked out by hand. The rectangle tests share a fixture whose canvas is scaled by 2,
 * so an expected pixel length is twice the canvas length unless a local scale comes in. Screen y
 * grows downwards while world and anchored y grow upwards, which is why signs flip between inputs
 * and expectations.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/canvas_scaler.h"
#include "engine/ui_tree.h"
#include "tests/engine/ui_scene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// One camera set-up, a world point and the pixel it must land on. The size is half the visible
// height in world units, and expectedScreen.z is the distance in front of the camera: a point at z
// -1 seen from z -10 gives 9.
struct ViewCase {
    const char* name;
    Vec3 cameraPosition;
    float size;
    Vec2 screen;
    Vec3 world;
    Vec3 expectedScreen;
};

class CameraConversion : public ::testing::TestWithParam<ViewCase> {};

// Worked through for yGoesDown: at 192 px per unit the point (1, -2, -1) lands at x = 540 + 192 =
// 732 and y = 960 + 384 = 1344.
TEST_P(CameraConversion, WorldToScreenAndBackRoundTrips) {
    const ViewCase& c = GetParam();
    engine::CameraView view{c.cameraPosition, c.size, c.screen};
    const Vec3 screen = view.worldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.expectedScreen.x, 1e-2);
    EXPECT_NEAR(screen.y, c.expectedScreen.y, 1e-2);
    EXPECT_NEAR(screen.z, c.expectedScreen.z, 1e-4);
    // The way back relies on the depth carried in screen.z; a pixel alone would not tell which
    // world z it came from.
    const Vec3 back = view.screenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, c.world.z, 1e-4);
}

// Portrait 1080 x 1920 with size 5: the view is 5.625 x 10 world units, 192 px per unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(
        ViewCase{"centre", {0, 0, -10}, 5, {1080, 1920}, {0, 0, 0}, {540, 960, 10}},
        ViewCase{"topLeftCorner", {0, 0, -10}, 5, {1080, 1920}, {-2.8125f, 5, 0}, {0, 0, 10}},
        ViewCase{"yGoesDown", {0, 0, -10}, 5, {1080, 1920}, {1, -2, -1}, {732, 1344, 9}},
        ViewCase{"movedCamera", {3, 1, -10}, 5, {1080, 1920}, {3, 1, 0}, {540, 960, 10}},
        ViewCase{"landscapeBiggerSize",
                 {0, 0, -10},
                 6.5f,
                 {1920, 1080},
                 {11.5556f, 0, 0},
                 {1920, 540, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// An untagged camera is only the fallback: it is the main one until a tagged camera exists, and
// again once the tagged camera's object is inactive.
TEST(CameraTest, MainCameraPrefersTheTaggedOneAndFollowsTheScreen) {
    engine::World world;
    auto* untagged = world.createObject("Side")->addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(world), untagged);
    engine::Camera* main = ui_scene::addMainCamera(world, 4);
    EXPECT_EQ(engine::Camera::main(world), main);

    // The screen is resized after the camera was made, so aspect and conversion must use the
    // current size. Size 4 on a square screen shows 8 x 8 units, which puts the lower-right pixel
    // (800, 800) at (4, -4), and depth 10 brings z back to 0.
    engine::Screen::of(world).width = 800;
    engine::Screen::of(world).height = 800;
    EXPECT_FLOAT_EQ(main->aspect(), 1);
    const Vec3 corner = main->screenToWorld({800, 800, 10});
    EXPECT_FLOAT_EQ(corner.x, 4);
    EXPECT_FLOAT_EQ(corner.y, -4);
    EXPECT_FLOAT_EQ(corner.z, 0);

    main->gameObject().setActive(false);
    EXPECT_EQ(engine::Camera::main(world), untagged);
}

TEST(CameraTest, AnEmptyScreenConvertsWithoutDividingByZero) {
    // A 0 x 0 screen leaves no aspect ratio to compute. Only finite results are required; the
    // exact values are left open.
    engine::CameraView view{{0, 0, -10}, 5, {0, 0}};
    const Vec3 screen = view.worldToScreen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

struct ScalerCase {
    Vec2 screen;
    float match;
    float expected;
};

class CanvasScaling : public ::testing::TestWithParam<ScalerCase> {};

// The blend is geometric: 1080 x 3840 gives the ratios 2 and 4, and match 0.5 yields sqrt(2 * 4) =
// 2.8284, where a plain average would give 3. A screen of zero width falls back to factor 1.
TEST_P(CanvasScaling, MatchBlendsWidthAndHeightRatios) {
    engine::CanvasScaler scaler;  // 540 x 960 reference
    scaler.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(scaler.scaleFactor(GetParam().screen), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0, 2},
                                           ScalerCase{{1080, 1920}, 1, 2},
                                           ScalerCase{{1080, 2400}, 0, 2},     // tall: width
                                           ScalerCase{{1080, 2400}, 1, 2.5f},  // tall: height
                                           ScalerCase{{1080, 3840}, 0.5f, 2.8284f},
                                           ScalerCase{{1080, 1920}, 7, 2},  // clamped match
                                           ScalerCase{{0, 1920}, 0, 1}));

class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = ui_scene::addCanvas(world);
        canvas->scaler.mode = engine::CanvasScaler::Mode::ScaleWithScreenSize;  // x2 on 1080
    }
    engine::World world;
    engine::Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits) {
    auto* root = canvas->gameObject().getComponent<engine::RectTransform>();
    root->sizeDelta = {5, 5};  // ignored: a root canvas always covers the screen
    EXPECT_FLOAT_EQ(root->size().x, 540);
    EXPECT_FLOAT_EQ(root->size().y, 960);
    const engine::Rect screen = root->screenRect();
    EXPECT_FLOAT_EQ(screen.width, 1080);
    EXPECT_FLOAT_EQ(screen.height, 1920);
}

TEST_F(RectTransformTest, AnchorsPivotAndScaleGiveTheScreenRectangle) {
    // A top bar: stretched across the top, 100 units high, 10 units from the top edge.
    auto* bar =
        ui_scene::addRect(canvas->gameObject(), "bar", {-40, 100}, {0, -10}, {0, 1}, {1, 1});
    // With the pivot on the top edge, the anchored y of -10 is the gap above the bar; a centred
    // pivot would push the top edge 40 units above the canvas. The width is 540 - 40 = 500 units,
    // or 1000 px, which leaves 20 units (40 px) on each side.
    bar->pivot = {0.5f, 1};
    const engine::Rect barRect = bar->screenRect();
    EXPECT_FLOAT_EQ(barRect.x, 40);
    EXPECT_FLOAT_EQ(barRect.y, 20);
    EXPECT_FLOAT_EQ(barRect.width, 1000);
    EXPECT_FLOAT_EQ(barRect.height, 200);

    // A coin icon at the bar's right end, scaled by 2 around its own centre.
    auto* icon = ui_scene::addRect(bar->gameObject(), "icon", {40, 40}, {-30, -50}, {1, 1}, {1, 1});
    // Scaling makes the 40 unit icon cover 80 units, or 160 px, about an unmoved centre. That
    // centre lies 60 px left of the bar's right edge, at 1040 - 60 = 980, so the left edge is at
    // 980 - 80 = 900.
    icon->gameObject().transform.localScale = {2, 2, 1};
    const engine::Rect iconRect = icon->screenRect();
    EXPECT_FLOAT_EQ(iconRect.width, 160);
    EXPECT_FLOAT_EQ(iconRect.x, 1040 - 60 - 80);
    EXPECT_FLOAT_EQ(iconRect.y, 20 + 100 - 80);
    const auto corners = icon->worldCorners();
    EXPECT_EQ(corners[1], (Vec2{iconRect.x, iconRect.y}));              // upper-left
    EXPECT_EQ(corners[3], (Vec2{iconRect.x + 160, iconRect.y + 160}));  // lower-right
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnAScreenPointUnderScaledParents) {
    // Canvas factor 2 times panel scale 0.5 makes one widget unit one pixel here. The setter has
    // to undo both scales and the panel's own offset for the pivot to land on the requested pixel.
    auto* panel = ui_scene::addRect(canvas->gameObject(), "panel", {200, 200}, {50, 20});
    panel->gameObject().transform.localScale = {0.5f, 0.5f, 1};
    auto* widget = ui_scene::addRect(panel->gameObject(), "widget", {20, 20});
    widget->setScreenPosition({100, 300});
    EXPECT_NEAR(widget->screenPosition().x, 100, 1e-3);
    EXPECT_NEAR(widget->screenPosition().y, 300, 1e-3);
    EXPECT_TRUE(widget->containsScreenPoint({100, 300}));
}

// The UI walk lays trees out top-down; it must agree with each element's own screenRect.
TEST_F(RectTransformTest, TheUiWalkAgreesWithEachElementsScreenRect) {
    auto* panel = ui_scene::addRect(canvas->gameObject(), "panel", {300, 200}, {20, -40});
    // Different x and y scales make the comparison fail if the walk mixes up the axes or drops a
    // parent's scale.
    panel->gameObject().transform.localScale = {1.5f, 0.5f, 1};
    engine::GameObject* plain = world.createObject("plain", &panel->gameObject());  // no rect
    auto* deep = ui_scene::addRect(*plain, "deep", {50, 60}, {10, 10}, {1, 0}, {1, 0});
    deep->pivot = {0, 1};
    auto* nested = ui_scene::addRect(panel->gameObject(), "nested", {0, 0}, {}, {0, 0}, {1, 1});
    nested->gameObject().addComponent<engine::Canvas>()->sortingOrder = 3;
    ui_scene::addRect(nested->gameObject(), "inNested", {30, 30}, {-5, 5});
    engine::GameObject* bare = world.createObject("bare");  // a canvas without a rectangle
    bare->addComponent<engine::Canvas>();
    ui_scene::addRect(*bare, "onBare", {100, 100}, {0, 0}, {1, 1}, {1, 1});

    const auto nodes = engine::UiTree::collect(world);
    // The six are the root canvas and the five addRect elements. The objects named plain and bare
    // have no rectangle and so no node, yet the elements below them are still laid out.
    ASSERT_EQ(nodes.size(), 6u);
    for (const auto& node : nodes) {
        const engine::Rect own = node.rect->screenRect();
        EXPECT_NEAR(node.screenRect.x, own.x, 1e-3) << node.object->name;
        EXPECT_NEAR(node.screenRect.y, own.y, 1e-3) << node.object->name;
        EXPECT_NEAR(node.screenRect.width, own.width, 1e-3) << node.object->name;
        EXPECT_NEAR(node.screenRect.height, own.height, 1e-3) << node.object->name;
    }
    EXPECT_EQ(nodes.back().object->name, "inNested");  // the nested canvas draws last
}

TEST_F(RectTransformTest, SafeAreaDefaultsToTheWholeScreen) {
    engine::Screen& screen = engine::Screen::of(world);
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 0, 1080, 1920}));
    // Leaves 88 px free at the top and 1920 - 88 - 1800 = 32 px at the bottom, until clearing it
    // restores the full screen.
    screen.setSafeArea({0, 88, 1080, 1800});
    EXPECT_EQ(screen.safeArea(), (engine::Rect{0, 88, 1080, 1800}));
    screen.clearSafeArea();
    EXPECT_EQ(screen.safeArea().height, 1920);
}

}  // namespace
