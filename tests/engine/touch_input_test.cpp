/*
 * Sends touches into a small world and checks which objects hear them, in what order and in which
 * frame. Events go in through the touch driver or straight into the world's Input, a step of the
 * world hands them on, and the probes write into one list per test, so a single comparison covers
 * both routing and order. Tests about exact frames call world.step themselves. The point query
 * that finds colliders by layer, depth and order is tested apart from touches, with a table of
 * cases over one fixed scene.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/canvas_group.h"
#include "engine/circle_collider.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/touch_handler.h"
#include "tests/engine/ui_scene.h"
#include "tests/support/touch_driver.h"

namespace {

using engine::Vec2;

// Records the touch calls of its object as "<object>:<call>".
class TouchProbe : public engine::Behaviour, public engine::TouchHandler {
  public:
    // Keeps a reference, not a copy: the probes of a test share one list, which is how calls of
    // different objects get a common order.
    explicit TouchProbe(std::vector<std::string>& calls) : calls_(calls) {}
    void OnPointerPress() override { record("press"); }
    void OnPointerDrag() override {
        record("drag");
        // Reads the pointer inside the call, so the list holds what a handler would work with in
        // that same frame.
        dragPositions.push_back(engine::Input::of(world()).pointerWorldPosition());
    }
    void OnPointerTap() override { record("tap"); }
    void OnPointerRelease() override { record("release"); }
    std::vector<Vec2> dragPositions;

  private:
    void record(const char* what) { calls_.push_back(gameObject().name + ":" + what); }
    std::vector<std::string>& calls_;
};

// Goes beside a probe on the same object, to show that a handler that throws does not silence its
// neighbour.
class ThrowingPress : public engine::Behaviour, public engine::TouchHandler {
  public:
    void OnPointerPress() override { throw std::runtime_error("CUSTOM ERROR! press failed"); }
};

class TouchInput : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        ui_scene::addMainCamera(world);
    }

    // A 1 x 1 board object with a box collider and a probe.
    engine::GameObject* board(const std::string& name, engine::Vec3 position, int layer = 0) {
        engine::GameObject* object = world.createObject(name);
        object->layer = layer;
        object->transform.localPosition = position;
        object->addComponent<engine::BoxCollider>(Vec2{1, 1});
        // Kept in the order of creation, so probes[0] belongs to the first board object of the
        // test.
        probes.push_back(object->addComponent<TouchProbe>(calls));
        return object;
    }

    engine::World world;
    // Bound to the world above, which therefore has to be declared first.
    TouchDriver touch{world};
    std::vector<std::string> calls;
    std::vector<TouchProbe*> probes;
};

TEST_F(TouchInput, TapArrivesBeforeReleaseWhenReleasedOverThePressedObject) {
    engine::GameObject* car = board("car", {0, 0, 0});
    touch.tap(*car);
    EXPECT_EQ(calls, (std::vector<std::string>{"car:press", "car:tap", "car:release"}));
}

TEST_F(TouchInput, ReleaseAwayFromThePressedObjectGivesNoTapAndReachesOnlyThePressedObject) {
    engine::GameObject* car = board("car", {0, 0, 0});
    board("other", {3, 0, 0});
    touch.press(*car);
    // Two frames give two drags. The path ends over "other", which still hears nothing, because
    // the pressed object keeps the touch until the release.
    touch.dragTo({3, 0}, 2);
    touch.release();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"car:press", "car:drag", "car:drag", "car:release"}));
}

TEST_F(TouchInput, DragIsReportedEveryFrameWhileHeldAndFollowsThePointer) {
    engine::GameObject* car = board("car", {0, 0, 0});
    touch.press(*car);
    // Four even steps from (0, 0) to (2, 1): the first drag is at (0.5, 0.25) and the fourth at
    // the target. Three held frames follow, which makes 7 drags.
    touch.dragTo({2, 1}, 4);
    touch.hold(3);  // a finger held still still drags
    touch.release();

    EXPECT_EQ(std::count(calls.begin(), calls.end(), "car:drag"), 7);
    const auto& positions = probes[0]->dragPositions;
    // The checks below index up to 6, so a shorter list has to stop the test here.
    ASSERT_EQ(positions.size(), 7u);
    EXPECT_NEAR(positions[0].x, 0.5f, 1e-3);
    EXPECT_NEAR(positions[0].y, 0.25f, 1e-3);
    EXPECT_NEAR(positions[3].x, 2.0f, 1e-3);
    // Index 6 is the last held frame: the position stays at the target when the finger rests.
    EXPECT_NEAR(positions[6].y, 1.0f, 1e-3);
}

TEST_F(TouchInput, NearestColliderTakesTheTouch) {
    board("slot", {0, 0, 0});
    board("car", {0, 0, -1});
    board("sticker", {0, 0, -1});  // same depth, later in the tree: on top
    // Aimed at "car", but the three objects lie behind the same screen point, so depth decides
    // first and then the tree order. A smaller z is nearer.
    touch.tap(*world.findByName("car"));
    EXPECT_EQ(calls, (std::vector<std::string>{"sticker:press", "sticker:tap", "sticker:release"}));
}

TEST_F(TouchInput, ASecondPointerIsIgnoredWhileTheFirstIsDown) {
    engine::GameObject* car = board("car", {0, 0, 0});
    engine::GameObject* other = board("other", {3, 0, 0});
    auto& input = engine::Input::of(world);
    // Raw events with pointer ids 0 and 1, since the two fingers have to be down at the same time.
    input.pointerDown(touch.toScreen(car->worldPosition().xy()), 0);
    input.pointerDown(touch.toScreen(other->worldPosition().xy()), 1);
    input.pointerMove(touch.toScreen({3, 0}), 1);
    world.step(1.0 / 60);
    input.pointerUp(touch.toScreen({3, 0}), 1);
    world.step(1.0 / 60);
    // The release of pointer 1 must not end the hold of pointer 0.
    EXPECT_TRUE(input.pointerHeld());
    input.pointerUp(touch.toScreen(car->worldPosition().xy()), 0);
    world.step(1.0 / 60);
    // Three steps give one drag, and neither the press nor the release of pointer 1 leaves a trace
    // for "other".
    EXPECT_EQ(calls, (std::vector<std::string>{"car:press", "car:drag", "car:tap", "car:release"}));
}

TEST_F(TouchInput, PointerStateLastsOneFrameForPressAndRelease) {
    auto& input = engine::Input::of(world);
    input.pointerDown({100, 100});
    world.step(1.0 / 60);
    // The flags are read after a step. Pressed holds for the step that took the event in and is
    // gone after the next, while held lasts until the release.
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_TRUE(input.pointerHeld());
    world.step(1.0 / 60);
    EXPECT_FALSE(input.pointerPressedThisFrame());
    input.pointerUp({100, 100});
    world.step(1.0 / 60);
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_FALSE(input.pointerHeld());
    world.step(1.0 / 60);
    EXPECT_FALSE(input.pointerReleasedThisFrame());
}

TEST_F(TouchInput, InactiveObjectsDisabledCollidersAndDisabledBehavioursTakeNoTouch) {
    // Both extra objects lie nearer than the car, at z -2 and -1, so the tap gets to the car only
    // if both are passed over.
    engine::GameObject* hidden = board("hidden", {0, 0, -2});
    hidden->setActive(false);
    engine::GameObject* noCollider = board("noCollider", {0, 0, -1});
    noCollider->getComponent<engine::BoxCollider>()->setEnabled(false);
    engine::GameObject* car = board("car", {0, 0, 0});
    touch.tap(*car);
    // The car's collider stays enabled, so this isolates the behaviour: the second tap adds
    // nothing to the three calls of the first.
    car->getComponent<TouchProbe>()->setEnabled(false);
    touch.tap(*car);
    EXPECT_EQ(calls, (std::vector<std::string>{"car:press", "car:tap", "car:release"}));
}

TEST_F(TouchInput, AThrowingHandlerIsLoggedAndTheTouchGoesOn) {
    engine::GameObject* car = board("car", {0, 0, 0});
    car->addComponent<ThrowingPress>();
    touch.tap(*car);
    EXPECT_TRUE(engine::Log::contains("CUSTOM ERROR! press failed"));
    // The probe gets its whole sequence although the other handler threw during the press.
    EXPECT_EQ(calls, (std::vector<std::string>{"car:press", "car:tap", "car:release"}));
}

TEST_F(TouchInput, UiOverTheBoardTakesTheTouchUnlessItsGroupLetsRaysThrough) {
    engine::GameObject* car = board("car", {0, 0, 0});
    engine::Canvas* canvas = ui_scene::addCanvas(world);
    // The panel lies over the car's place on the screen, so the first tap ends at the UI and the
    // board hears nothing.
    ui_scene::addImage(canvas->gameObject(), "panel", {1080, 1920});

    touch.tap(*car);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Input::of(world).touchOnUi());

    // The group sits on the canvas and applies to the panel below it, which then lets the touch
    // through to the board.
    canvas->gameObject().addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    touch.tap(*car);
    EXPECT_EQ(calls, (std::vector<std::string>{"car:press", "car:tap", "car:release"}));
}

TEST_F(TouchInput, BackKeyReadsTrueOnlyInTheFrameAfterThePress) {
    auto& input = engine::Input::of(world);
    std::vector<long> framesSeen;
    for (int frame = 0; frame < 5; ++frame) {
        // Two steps have run before index 2, so the press is seen in frame 3 and is gone again in
        // frame 4.
        if (frame == 2) input.pressBackKey();
        world.step(1.0 / 60);
        if (input.backKeyPressed()) framesSeen.push_back(world.time().frameCount);
    }
    EXPECT_EQ(framesSeen, (std::vector<long>{3}));
}

TEST_F(TouchInput, TheBoardGateIsAFlagThatLeavesRoutingAlone) {
    engine::GameObject* car = board("car", {0, 0, 0});
    auto& input = engine::Input::of(world);
    // Input stores this flag but does not act on it: the tap still gives its three calls, so code
    // that minds the gate has to ask boardGateOpen.
    input.setBoardGateOpen(false);
    touch.tap(*car);
    EXPECT_FALSE(input.boardGateOpen());
    EXPECT_EQ(calls.size(), 3u);
}

// The point query of a dragged car: slot at z 0, the dragged car at -1, its copy at -0.3.
struct PointQueryCase {
    const char* name;
    Vec2 point;
    // Bit n admits layer n: 1 << 9 lets the car's layer through, ~0 lets each layer through and 0
    // none.
    int mask;
    // A floor on world z, inclusive: at 0 the slot at z 0 stays and the copy at -0.3 drops out. As
    // smaller z is nearer, the floor cuts off the near side.
    float minDepth;
    std::vector<std::string> expected;
};

class PointQuery : public ::testing::TestWithParam<PointQueryCase> {};

TEST_P(PointQuery, HonoursLayerMaskAndMinimumDepthNearestFirst) {
    engine::World world;
    auto add = [&](const std::string& name, engine::Vec3 at, int layer, bool circle = false) {
        engine::GameObject* object = world.createObject(name);
        object->transform.localPosition = at;
        object->layer = layer;
        if (circle)
            object->addComponent<engine::CircleCollider>(0.5f);
        else
            object->addComponent<engine::BoxCollider>(Vec2{1, 1});
    };
    add("slot", {0, 0, 0}, 8);
    add("car", {0, 0, -1}, 9);
    add("copy", {0.1f, 0, -0.3f}, 9);
    add("trash", {4, 0, 0}, 9, true);
    add("startA", {-4, 0, -0.5f}, 9);
    // Same place, depth and layer as startA, so only the order of creation can tell the two apart.
    add("startB", {-4, 0, -0.5f}, 9);

    const PointQueryCase& c = GetParam();
    std::vector<std::string> names;
    // Names are collected in the order returned, so the comparison also checks that the nearest
    // comes first.
    for (auto* collider : engine::Input::of(world).overlapPointAll(c.point, c.mask, c.minDepth))
        names.push_back(collider->gameObject().name);
    EXPECT_EQ(names, c.expected);
}

// Lets each finite depth pass, so the cases that use it test the mask and the shapes alone.
constexpr float noFloor = -std::numeric_limits<float>::infinity();

// The carLayer case drops the slot by its layer 8 and the car because -1 is below -0.31, which
// leaves the copy at -0.3. The point (4.3, 0.3) is about 0.42 from the circle's centre at (4, 0),
// inside the radius of 0.5. The point (4.45, 0.45) is about 0.64 away and misses, though it is
// within 0.5 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointQuery,
    ::testing::Values(PointQueryCase{"everything", {0, 0}, ~0, noFloor, {"car", "copy", "slot"}},
                      PointQueryCase{"carLayerAboveDraggedCar", {0, 0}, 1 << 9, -0.31f, {"copy"}},
                      PointQueryCase{"slotLayerOnly", {0, 0}, 1 << 8, noFloor, {"slot"}},
                      PointQueryCase{"emptyMask", {0, 0}, 0, noFloor, {}},
                      PointQueryCase{"depthFloorAtSlot", {0, 0}, ~0, 0.0f, {"slot"}},
                      PointQueryCase{"insideCircle", {4.3f, 0.3f}, 1 << 9, noFloor, {"trash"}},
                      PointQueryCase{"outsideCircleInsideItsBox", {4.45f, 0.45f}, ~0, noFloor, {}},
                      PointQueryCase{
                          "equalDepthLaterFirst", {-4, 0}, ~0, noFloor, {"startB", "startA"}},
                      PointQueryCase{"nothingThere", {2, 2}, ~0, noFloor, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
