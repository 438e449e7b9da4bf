/*
 * Checks HUD components that place, hide or fade parts of the screen against sizes, positions and
 * states worked out by hand. A test builds a small scene in a `TestWorld`, sets the component's
 * public fields, lets it wake or calls it directly, and reads the result off the objects around
 * it. Scenes whose component needs its fields on waking are built between `holdWake` and
 * `releaseWake`. The two fixtures, for the dark panels and for the picture grid, have a `Build`
 * step that must run before their pointers are used.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "hud/animation_event_script.h"
#include "hud/background_fade_manager.h"
#include "hud/background_random_off_bike.h"
#include "hud/blocker_manager.h"
#include "hud/buttons_relocator.h"
#include "hud/safe_area_control.h"
#include "hud/size_manager.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

TEST(SafeAreaControlTest, FitsThePanelToTheSafeArea) {
    struct Case {
        engine::Rect area;  // screen pixels, top-left origin
        engine::Vec2 min, max;
    };
    // Anchors count up from the bottom while the area counts down from the top, so the insets swap
    // ends: 48 / 1920 = 0.025 is the lower anchor and 1 - 96 / 1920 = 0.95 the upper. Sideways, 54
    // / 1080 = 0.05 and (54 + 972) / 1080 = 0.95.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        // A notch of 96 pixels at the top and a bar of 48 at the bottom.
        {{0, 96, 1080, 1776}, {0, 0.025f}, {1, 0.95f}},
        {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        engine::Screen::of(tw.world).setSafeArea(c.area);
        // The flag is static and would stay true from the previous case, so it is cleared to make
        // the last check of each pass mean something.
        SafeAreaControl::safeAreaActive = false;
        GameObject* panel = tw.world.createObject("SafeArea");
        auto* rect = panel->addComponent<RectTransform>();
        // No frame is stepped afterwards: the component must fit the panel while it is being
        // added, so the safe area and the `RectTransform` have to be in place first.
        panel->addComponent<SafeAreaControl>();
        EXPECT_NEAR(rect->anchorMin.x, c.min.x, 1e-5);
        EXPECT_NEAR(rect->anchorMin.y, c.min.y, 1e-5);
        EXPECT_NEAR(rect->anchorMax.x, c.max.x, 1e-5);
        EXPECT_NEAR(rect->anchorMax.y, c.max.y, 1e-5);
        EXPECT_TRUE(SafeAreaControl::safeAreaActive);
    }
}

class SizeManagerTest : public ::testing::Test {
  protected:
    // Wakes are held until the canvas and the four panels are assigned, then one frame lets
    // `SizeManager` do its work.
    void Build(engine::Vec2 canvasSize) {
        tw.world.holdWake();
        GameObject* canvas = tw.world.createObject("Canvas");
        canvas->addComponent<RectTransform>()->sizeDelta = canvasSize;
        auto* sizes = canvas->addComponent<SizeManager>();
        sizes->parentCanves = canvas;
        auto panel = [&](const char* name) {
            auto* rect = tw.world.createObject(name, canvas)->addComponent<RectTransform>();
            // 7 x 7 is a marker that no layout case produces, so a panel that still has it was not
            // resized.
            rect->sizeDelta = {7, 7};
            return rect;
        };
        sizes->topDark = top = panel("TopDark");
        sizes->bottomDark = bottom = panel("BottomDark");
        sizes->leftDark = left = panel("LeftDark");
        sizes->rightDark = right = panel("RightDark");
        tw.world.releaseWake();
        tw.stepFrames(1);
    }
    TestWorld tw;
    RectTransform *top = nullptr, *bottom = nullptr, *left = nullptr, *right = nullptr;
};

TEST_F(SizeManagerTest, ACanvas1600WideLeavesAnOpening400High) {
    Build({1601, 2400});  // less than 2 off counts as 1600
    // The bar height is (2400 - 400) / 2 = 1000, and the bar is shifted by half of that, 500. The
    // width comes out as 1600, not the canvas's own 1601.
    EXPECT_EQ(top->sizeDelta, (engine::Vec2{1600, 1000}));
    EXPECT_EQ(top->anchoredPosition, (engine::Vec2{0, -500}));
    EXPECT_EQ(bottom->sizeDelta, (engine::Vec2{1600, 1000}));
    EXPECT_EQ(bottom->anchoredPosition, (engine::Vec2{0, 500}));
    EXPECT_EQ(left->sizeDelta, (engine::Vec2{7, 7}));
}

// 1600 x 2560 matches both references: the first case only.
TEST_F(SizeManagerTest, TheReferenceSizeTakesTheFirstCaseOnly) {
    Build({1600, 2560});
    // (2560 - 400) / 2 = 1080. The side panels keep their marker size, which shows that the case
    // for a height of 2560 did not run as well.
    EXPECT_EQ(top->sizeDelta, (engine::Vec2{1600, 1080}));
    EXPECT_EQ(bottom->sizeDelta, (engine::Vec2{1600, 1080}));
    EXPECT_EQ(left->sizeDelta, (engine::Vec2{7, 7}));
    EXPECT_EQ(right->sizeDelta, (engine::Vec2{7, 7}));
}

TEST_F(SizeManagerTest, ACanvas2560HighLeavesASquareOpening) {
    Build({1200, 2560});
    // The bars leave 2560 - 2 * 1080 = 400 in height and the 400 wide side panels leave 1200 - 2 *
    // 400 = 400 in width, hence the square.
    EXPECT_EQ(top->sizeDelta, (engine::Vec2{1200, 1080}));
    EXPECT_EQ(bottom->sizeDelta, (engine::Vec2{1200, 1080}));
    EXPECT_EQ(right->sizeDelta, (engine::Vec2{400, 400}));
    EXPECT_EQ(right->anchoredPosition, (engine::Vec2{-200, 0}));
    EXPECT_EQ(left->anchoredPosition, (engine::Vec2{200, 0}));
}

TEST_F(SizeManagerTest, OtherCanvasesKeepThePanels) {
    // 1602 is exactly 2 off, just outside the tolerance, and 2400 is not the other reference
    // height, so neither case applies.
    Build({1602, 2400});
    for (RectTransform* panel : {top, bottom, left, right})
        EXPECT_EQ(panel->sizeDelta, (engine::Vec2{7, 7}));
}

TEST(ButtonsRelocatorTest, TheTrashGoesUnderItsScreenAnchor) {
    TestWorld tw;
    engine::Screen::of(tw.world).width = 540;
    engine::Screen::of(tw.world).height = 960;
    tw.world.holdWake();
    GameObject* cameraObject = tw.world.createObject("MainCamera");
    cameraObject->tag = "MainCamera";
    // Half the view is 9.6 units, so 19.2 units span the 960 pixels of height, which gives 50
    // pixels a unit.
    cameraObject->addComponent<engine::Camera>()->orthographicSize = 9.6f;
    GameObject* canvas = tw.world.createObject("Canvas");
    canvas->addComponent<engine::Canvas>()->scaler.referenceResolution = {540, 960};
    canvas->addComponent<RectTransform>()->stretchToParent();
    GameObject* anchor = tw.world.createObject("TrashPosition", canvas);
    auto* rect = anchor->addComponent<RectTransform>();
    // The anchor is the bottom right corner: x = 540 - 70 = 470, and 120 up from the bottom is y =
    // 960 - 120 = 840 from the top. Measured from the screen's centre that is (470 - 270) / 50 =
    // 4.0 and (480 - 840) / 50 = -7.2.
    rect->anchorMin = rect->anchorMax = {1, 0};
    rect->anchoredPosition = {-70, 120};
    GameObject* trash = tw.world.createObject("Trash");
    // A depth other than 0 shows that the move also resets z, since the test expects 0 at the end.
    trash->setWorldPosition({0, 0, 3});
    auto* relocator = tw.spawn<ButtonsRelocator>("ButtonsRelocator", nullptr);
    relocator->trashPosition = anchor;
    relocator->trash = trash;
    tw.world.releaseWake();
    relocator->OptimaizeButton();
    // 50 pixels a unit: (470, 840) on the screen is (4.0, -7.2).
    EXPECT_NEAR(trash->worldPosition().x, 4.0f, 1e-4);
    EXPECT_NEAR(trash->worldPosition().y, -7.2f, 1e-4);
    EXPECT_EQ(trash->worldPosition().z, 0);
    EXPECT_EQ(ButtonsRelocator::ins, relocator);
}

TEST(AnimationEventScriptTest, RemembersTheLastShownObjectAndShowsItAgain) {
    TestWorld tw;
    auto* script = tw.spawn<animationEventScript>("Page", nullptr);
    std::vector<GameObject*> objects;
    for (const char* name : {"A", "B", "C"}) objects.push_back(tw.world.createObject(name));
    script->obj = objects;
    // With C off, the last object in the list that is still shown is B, which tells "last shown"
    // apart from "last in the list".
    objects[2]->setActive(false);
    script->ActiveObject();  // nothing remembered yet: nothing switched on
    EXPECT_FALSE(objects[2]->activeSelf());

    // The call does two things: it remembers the last active object and then switches the whole
    // list off.
    script->CheckAtstart();
    EXPECT_EQ(script->activeOne, objects[1]);  // the last shown one
    for (GameObject* each : objects) EXPECT_FALSE(each->activeSelf());
    // None shown now: the earlier choice stays.
    script->CheckAtstart();
    EXPECT_EQ(script->activeOne, objects[1]);
    script->ActiveObject();
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_FALSE(objects[0]->activeSelf());
}

TEST(BlockerManagerTest, StaysWhileTheDriverPanelIsUpAndGoesAfterItCloses) {
    TestWorld tw;
    GameObject* driverPack = tw.world.createObject("DriverPack");
    GameObject* dark = tw.world.createObject("DarkPanel");
    dark->setActive(false);
    auto* blocker = tw.spawn<BlockerManager>("Blocker", nullptr);
    blocker->driverPack = driverPack;
    blocker->darkPanel = dark;
    // Five seconds is well past the 3 s hold, so only the open driver panel can be keeping the
    // blocker up.
    tw.step(5);
    EXPECT_TRUE(blocker->gameObject().activeSelf());
    driverPack->setActive(false);
    tw.stepFrames(1);
    EXPECT_FALSE(blocker->gameObject().activeSelf());

    // Switched on again: the timer restarts, and it holds for 3 s.
    blocker->gameObject().setActive(true);
    // The driver panel is already closed here, so the timer alone decides: still up at 2.9 s, gone
    // within the following second.
    tw.step(2.9);
    EXPECT_TRUE(blocker->gameObject().activeSelf());
    EXPECT_TRUE(tw.runUntil(1, [&] { return !blocker->gameObject().activeSelf(); }));
}

class BackgroundGridTest : public ::testing::Test {
  protected:
    void Build(int cells) {
        tw.world.holdWake();
        grid = tw.world.createObject("Grid");
        // The grid is off while it is filled, so the first switch-on happens in `Shown`, when all
        // the cells and pictures exist.
        grid->setActive(false);
        grid->addComponent<engine::GridLayoutGroup>();
        fade = grid->addComponent<BackgroundFadeManager>();
        for (int i = 0; i < cells; ++i) {
            GameObject* cell = tw.world.createObject("Cell" + std::to_string(i), grid);
            GameObject* picture = tw.world.createObject("Picture", cell);
            picture->addComponent<engine::Image>();
            pictures.push_back(picture->addComponent<BackgroundRandomOffBike>());
        }
        tw.world.releaseWake();
    }
    // "A" or "B": the group whose pictures are shown.
    std::string Shown() {
        // Pictures 0 and 1 belong to different groups, so one of each is enough to tell which
        // group shows. Switching the grid off again makes the next call count as a new switch-on.
        grid->setActive(true);
        const bool a = !pictures[0]->IsHide;
        const bool b = !pictures[1]->IsHide;
        grid->setActive(false);
        EXPECT_NE(a, b);
        return a ? "A" : "B";
    }
    TestWorld tw;
    GameObject* grid = nullptr;
    BackgroundFadeManager* fade = nullptr;
    std::vector<BackgroundRandomOffBike*> pictures;
};

TEST_F(BackgroundGridTest, EverySwitchOnShowsTheOtherGroup) {
    std::set<std::string> firstGroups;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // The scene is built once and reused for all six seeds, so the group sizes checked below
        // also show that repeated switch-ons do not add pictures twice.
        if (pictures.empty()) Build(4);
        tw.world.random().seed(seed);
        // -1 makes the next switch-on choose at random again; otherwise it would just alternate
        // from the previous seed's last group.
        fade->random = -1;
        const std::string first = Shown();
        firstGroups.insert(first);
        const std::string second = Shown();
        const std::string third = Shown();
        EXPECT_NE(first, second);
        EXPECT_EQ(first, third);
        EXPECT_EQ(fade->bfmGroupA.size(), 2u);
        EXPECT_EQ(fade->bfmGroupB.size(), 2u);
    }
    EXPECT_EQ(firstGroups.size(), 2u) << "the first choice is random";
}

TEST_F(BackgroundGridTest, WithAnOddCellCountTheLastPictureStays) {
    Build(3);
    pictures[2]->Hide();
    // 0.07 is neither end of the fade, which runs between 0 and 0.15, so any show, hide or fade of
    // the unpaired third picture would change it.
    pictures[2]->img->color.a = 0.07f;
    for (int i = 0; i < 3; ++i) Shown();
    EXPECT_FLOAT_EQ(pictures[2]->img->color.a, 0.07f);
}

TEST(BackgroundGridSpacingTest, FollowsTheScreenWidth) {
    struct Case {
        int width;
        bool eventScene;
        int spacing;
    };
    // The main scene stays at 150 up to a width of 1350 and the event scene at 250 up to 2750.
    // Beyond that the spacing grows: 90 pixels more add 22 in the first, 250 more add 41 in the
    // second.
    const Case cases[] = {{1080, false, 150}, {1349, false, 150}, {1350, false, 150},
                          {1440, false, 172}, {3000, true, 291},  {2749, true, 250},
                          {2750, true, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundFadeManager::Spacing(c.width, c.eventScene), c.spacing) << c.width;
}

TEST(BackgroundGridSpacingTest, TheGridTakesItWhenSwitchedOn) {
    TestWorld tw;
    engine::Screen::of(tw.world).width = 1440;
    GameObject* grid = tw.world.createObject("Grid");
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    // The grid is already active, so adding the component switches it on at once. The layout group
    // must be there before it to receive the spacing.
    grid->addComponent<BackgroundFadeManager>();
    EXPECT_EQ(layout->spacing, (engine::Vec2{172, 172}));
}

TEST(BackgroundPictureTest, ToggleFadesToTheOtherEnd) {
    TestWorld tw;
    GameObject* picture = tw.world.createObject("Picture");
    auto* image = picture->addComponent<engine::Image>();
    auto* bike = picture->addComponent<BackgroundRandomOffBike>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    // `Show` sets the alpha to 0.15 at once and leaves the colour channels as they were.
    bike->Show();
    EXPECT_FLOAT_EQ(image->color.a, 0.15f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    bike->Toggle();
    EXPECT_TRUE(tw.runUntil(1, [&] { return bike->IsEnd; }));
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_TRUE(bike->IsHide);
    bike->Toggle();
    // Ten frames at 0.005 give 0.05, a third of the way; the full 0.15 takes 30 frames.
    tw.stepFrames(10);
    EXPECT_NEAR(image->color.a, 0.05f, 1e-4);  // 0.005 a frame
    EXPECT_TRUE(tw.runUntil(2, [&] { return bike->IsEnd; }));
    EXPECT_FLOAT_EQ(image->color.a, 0.15f);
}

}  // namespace
