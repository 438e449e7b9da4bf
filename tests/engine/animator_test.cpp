/*
 * Drives an animator in a small world with chosen frame lengths and checks when events fire, how
 * triggers change state, and where paths and moves put the object. The fixture builds the world,
 * one object and its animator; a test adds states, registers listeners and then steps the world,
 * and the listeners note the frame in which they were called. The first state added is the one
 * that runs until a test plays another or a trigger moves on. Separate tests check the polyline
 * and curve arithmetic that the states rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/polyline.h"
#include "engine/world.h"

namespace {

using engine::AnimationEvent;
using engine::AnimatorState;
using engine::Vec3;

AnimatorState makeState(std::string name, float length, bool loop,
                        std::vector<AnimationEvent> events = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.events = std::move(events);
    return state;
}

// The world is built before the constructor body asks it for the object, and the two raw pointers
// are handles that the fixture never deletes.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        engine::Log::setEchoToStderr(false);
        // The log is shared by the whole process, so it is emptied here; otherwise lines from an
        // earlier test could satisfy or spoil a log check.
        engine::Log::clear();
        object = world.createObject("box");
        animator = object->addComponent<engine::Animator>();
    }
    void listen(const std::string& event) {
        // The event name is captured by value because the receiver is called long after this
        // function has returned.
        animator->onEvent(event, [this, event] {
            fired.push_back(event + "@" + std::to_string(world.time().frameCount));
        });
    }
    int count(const std::string& event) const {
        int n = 0;
        // rfind at position 0 tests for a prefix, and the @ keeps a name from matching a longer
        // one that starts the same way.
        for (const auto& f : fired) n += f.rfind(event + "@", 0) == 0;
        return n;
    }

    engine::World world;
    engine::GameObject* object;
    engine::Animator* animator;
    std::vector<std::string> fired;
};

// An event at 0.5 s of a 1 s one-shot state: whatever the frame length, it fires exactly once,
// in the frame that reaches or jumps over its time.
struct FrameCase {
    double frameSeconds;
    long firingFrame;
};

class AnimationEventFrames : public AnimatorTest,
                             public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AnimationEventFrames, FiresOnceInTheFrameThatReachesItsTime) {
    animator->addState(makeState("ShakeBox", 1, false, {AnimationEvent{0.5f, "DeactiveBox"}}));
    listen("DeactiveBox");
    // Even the shortest frames add up to 2 s, twice the length of the state, so a second firing
    // would show up in the list.
    for (int i = 0; i < 20; ++i) world.step(GetParam().frameSeconds);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"DeactiveBox@" + std::to_string(GetParam().firingFrame)}));
}

INSTANTIATE_TEST_SUITE_P(Frames, AnimationEventFrames,
                         ::testing::Values(FrameCase{0.1, 5},    // lands on the time exactly
                                           FrameCase{0.3, 2},    // 0.3 -> 0.6 jumps over it
                                           FrameCase{0.75, 1},   // first frame jumps over it
                                           FrameCase{2.0, 1}));  // the whole state in one frame

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerPassEvenAcrossLongFrames) {
    animator->addState(makeState("Round", 1, true, {AnimationEvent{0.25f, "lap"}}));
    listen("lap");
    world.step(0.5);  // pass 1
    world.step(0.2);
    // The time goes from 0.7 to 2.7 and crosses 1.25 and 2.25, so the same event fires twice in
    // frame 3.
    world.step(2.0);  // passes 2 and 3 in one frame
    EXPECT_EQ(fired, (std::vector<std::string>{"lap@1", "lap@3", "lap@3"}));
    // The normalized time of a loop keeps counting passes and does not wrap back to the range 0 to
    // 1.
    EXPECT_NEAR(animator->normalizedTime(), 2.7f, 1e-4);
}

TEST_F(AnimatorTest, EventAtTimeZeroComesWhenEachPassBegins) {
    animator->addState(makeState("Idle", 1, true, {AnimationEvent{0, "begin"}}));
    listen("begin");
    world.step(0.5);
    world.step(0.5);  // ends exactly on the pass boundary
    world.step(0.5);
    // The second pass begins at 1.0, the end of frame 2, and its event belongs to that frame.
    // Frame 3 runs from 1.0 to 1.5 and must not fire it again.
    EXPECT_EQ(fired, (std::vector<std::string>{"begin@1", "begin@2"}));
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeSkipsEarlierEvents) {
    animator->addState(makeState("Idle", 1, false, {}));
    animator->addState(makeState("Shake", 2, false,
                                 {AnimationEvent{0.2f, "early"}, AnimationEvent{1.5f, "late"}}));
    listen("early");
    listen("late");
    // The start is a fraction of the length: 0.5 of 2 s is 1 s. The event at 0.2 s is already
    // behind, and the one at 1.5 s is reached after two frames.
    animator->Play("Shake", 0.5f);
    EXPECT_EQ(animator->currentState(), "Shake");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    for (int i = 0; i < 10; ++i) world.step(0.25);
    EXPECT_EQ(count("early"), 0);
    EXPECT_EQ(count("late"), 1);
}

TEST_F(AnimatorTest, TriggersTakeTheirTransitionAndStaySetUntilUsed) {
    animator->addState(makeState("Idle", 1, true, {}));
    animator->addState(makeState("Upgrade", 1, false, {}));
    animator->addState(makeState("Done", 1, false, {}));
    animator->addTransition("Idle", "isUpgrade", "Upgrade");
    // An empty source name makes the transition valid from any state.
    animator->addTransition("", "finish", "Done");

    // Set first on purpose: the order in which transitions were added decides, not the order of
    // the triggers. One transition is taken per frame, so this trigger waits for the next one.
    animator->SetTrigger("finish");
    animator->SetTrigger("isUpgrade");
    world.step(0.1);
    EXPECT_EQ(animator->currentState(), "Upgrade");  // the first matching transition wins
    EXPECT_FALSE(animator->isTriggerSet("isUpgrade"));
    EXPECT_TRUE(animator->isTriggerSet("finish"));
    world.step(0.1);
    EXPECT_EQ(animator->currentState(), "Done");  // from any state
}

TEST_F(AnimatorTest, SpeedScalesTimeAndADisabledAnimatorStandsStill) {
    animator->addState(makeState("Round", 60, true, {}));
    animator->speed = 2;
    world.step(3);
    // 3 s at speed 2 are 6 s of a 60 s state, which is 0.1.
    EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-5);
    animator->setEnabled(false);
    world.step(3);
    animator->setEnabled(true);  // back from disabled: the default state from its start
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    // With the time scale at 0 a step of 3 s adds no animation time, so the state stays at its
    // start.
    world.time().timeScale = 0;
    world.step(3);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorTest, AReceiverThatPlaysAnotherStateDropsTheRestOfTheFrameEvents) {
    animator->addState(makeState("Shake", 1, false,
                                 {AnimationEvent{0.2f, "switch"}, AnimationEvent{0.4f, "after"}}));
    animator->addState(makeState("Other", 1, false, {}));
    animator->onEvent("switch", [this] { animator->Play("Other"); });
    listen("after");
    // This one frame crosses both 0.2 s and 0.4 s. After the first receiver has switched states,
    // the second event belongs to a state that is no longer playing and must be dropped.
    world.step(0.5);
    EXPECT_EQ(animator->currentState(), "Other");
    EXPECT_EQ(count("after"), 0);
}

TEST_F(AnimatorTest, UnknownStatesAndEventsWithoutReceiverAreLoggedNotFatal) {
    animator->addState(makeState("Idle", 1, true, {AnimationEvent{0.1f, "Nobody"}}));
    // Playing an unknown name must leave the current state running.
    animator->Play("Missing");
    EXPECT_EQ(animator->currentState(), "Idle");
    world.step(0.5);
    world.step(1.0);
    EXPECT_TRUE(engine::Log::contains("state could not be found: Missing"));
    int reports = 0;
    for (const auto& line : engine::Log::lines())
        reports += line.find("'Nobody'") != std::string::npos;
    // The event falls due at 0.1 s and again at 1.1 s, yet the missing receiver is reported once,
    // so a loop does not flood the log.
    EXPECT_EQ(reports, 1);
}

TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndTheNextEventStillFires) {
    animator->addState(
        makeState("Shake", 1, false, {AnimationEvent{0.1f, "bad"}, AnimationEvent{0.2f, "good"}}));
    animator->onEvent("bad", [] { throw std::runtime_error("CUSTOM ERROR! receiver"); });
    listen("good");
    // Both events fall into this frame, so the exception must be caught around the single receiver
    // and not around the whole frame.
    world.step(0.5);
    EXPECT_TRUE(engine::Log::contains("CUSTOM ERROR! receiver"));
    EXPECT_EQ(count("good"), 1);
}

// A 60 s lap along an L-shaped track 30 + 10 long: half its length lies at 20 on the first leg.
TEST_F(AnimatorTest, PathStateAtHalfItsLengthStandsAtThePathsMidpointByLength) {
    AnimatorState round = makeState("Round", 60, true);
    // The legs differ in length on purpose: counted by points, half the path would be the corner
    // at x = 30; counted by length, it is x = 20.
    round.path = engine::Polyline({Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{30, 10, 0}});
    animator->addState(round);
    world.advance(30);
    EXPECT_NEAR(object->worldPosition().x, 20, 1e-2);
    EXPECT_NEAR(object->worldPosition().y, 0, 1e-4);
    world.advance(22.5);  // 52.5 s: 35 along, halfway up the second leg
    EXPECT_NEAR(object->worldPosition().x, 30, 1e-3);
    EXPECT_NEAR(object->worldPosition().y, 5, 1e-2);
    world.advance(15);  // 67.5 s: the next lap, 5 along
    EXPECT_NEAR(object->worldPosition().x, 5, 1e-2);
}

TEST_F(AnimatorTest, OneShotPathStateStopsAtItsEnd) {
    AnimatorState fly = makeState("Fly", 2, false);
    fly.path = engine::Polyline({Vec3{0, 0, -1}, Vec3{0, 4, -1}});
    animator->addState(fly);
    // Starts at 1 s of 2 s. The next 0.1 s leads to 1.1 / 2 of the 4 units, which is 2.2.
    animator->Play("Fly", 0.5f);
    world.step(0.1);
    EXPECT_NEAR(object->worldPosition().y, 2.2f, 1e-4);
    // Runs far past the end; the object must stay on the last point and not leave the path or
    // start again.
    world.step(5);
    EXPECT_NEAR(object->worldPosition().y, 4, 1e-5);
    EXPECT_FLOAT_EQ(object->worldPosition().z, -1);
}

TEST(PolylineTest, MeasuresByArcLength) {
    // No points give the zero vector and a single point gives itself, whatever the fraction.
    engine::Polyline empty;
    EXPECT_EQ(empty.pointAt(0.5f), Vec3{});
    engine::Polyline single({Vec3{1, 2, 3}});
    EXPECT_EQ(single.pointAt(0.7f), (Vec3{1, 2, 3}));
    // The repeated point makes a leg of length zero, which must add nothing to the length and must
    // not upset the search for a position.
    engine::Polyline withRepeat({Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{4, 0, 0}});
    EXPECT_FLOAT_EQ(withRepeat.length(), 4);
    EXPECT_FLOAT_EQ(withRepeat.pointAt(0.25f).x, 1);
    // Fractions below 0 and above 1 are held at the ends of the path.
    EXPECT_FLOAT_EQ(withRepeat.pointAt(-1).x, 0);
    EXPECT_FLOAT_EQ(withRepeat.pointAt(2).x, 4);
}

}  // namespace

namespace {

// A state's move runs around where the object rests and puts it back at rest when the state has
// run its length, when another state is entered and when the animator is switched off.
TEST_F(AnimatorTest, AMoveRunsAroundTheRestAndEndsAtRest) {
    object->transform.localScale = {2, 2, 1};
    object->transform.localPosition = {1, 1, -0.3f};
    animator->addState(makeState("Idle", 1, true));
    AnimatorState pop = makeState("Pop", 0.4f, false);
    // The curve gives factors on the resting scale: at 0.1 s it is halfway from 0.5 to 1.5, so 1.0
    // times the resting 2. The z scale stays as it was.
    pop.scale.keys = {{0, 0.5f}, {0.2f, 1.5f}, {0.4f, 1}};
    animator->addState(pop);
    AnimatorState shake = makeState("Shake", 1, true);
    // The offset is added to the resting x of 1, so the swings to either side give 1.25 and 0.75.
    shake.offsetX = engine::AnimationCurve::Shake(1, 0.25f, 3);
    animator->addState(shake);

    animator->Play("Pop");
    world.step(0.1);
    EXPECT_FLOAT_EQ(object->transform.localScale.x, 2 * 1.0f) << "halfway up from 0.5";
    EXPECT_FLOAT_EQ(object->transform.localScale.z, 1);
    world.step(0.1);
    EXPECT_FLOAT_EQ(object->transform.localScale.y, 2 * 1.5f);
    world.step(0.3);
    EXPECT_EQ(object->transform.localScale, (Vec3{2, 2, 1})) << "the state ran its length";

    animator->Play("Shake");
    world.step(0.25);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 1.25f);
    EXPECT_FLOAT_EQ(object->transform.localPosition.z, -0.3f);
    world.step(0.25);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 0.75f);
    animator->Play("Idle");
    // Checked without a step in between: entering another state must restore the rest at once, or
    // the next move would start from a shifted place.
    EXPECT_EQ(object->transform.localPosition, (Vec3{1, 1, -0.3f})) << "another state";

    animator->Play("Shake");
    world.step(0.25);
    object->setActive(false);
    EXPECT_EQ(object->transform.localPosition, (Vec3{1, 1, -0.3f})) << "switched off";
}

TEST(AnimationCurveTest, KeysAreJoinedByLinesAndHeldAtTheEnds) {
    const engine::AnimationCurve curve{{{0.5f, 2}, {1.5f, 4}}};
    EXPECT_FLOAT_EQ(curve.at(0), 2);
    // Time 1 lies halfway between the keys at 0.5 and 1.5, so the value is halfway from 2 to 4.
    EXPECT_FLOAT_EQ(curve.at(1), 3);
    EXPECT_FLOAT_EQ(curve.at(9), 4);
    // A curve without keys gives 0 at any time asked for here.
    EXPECT_FLOAT_EQ(engine::AnimationCurve{}.at(1), 0);
    // Four swings over a length of 1 peak 0.2 apart on alternating sides, and the curve is back at
    // 0 at its end.
    const engine::AnimationCurve shake = engine::AnimationCurve::Shake(1, -0.2f, 4);
    EXPECT_FLOAT_EQ(shake.at(0), 0);
    EXPECT_FLOAT_EQ(shake.at(0.2f), -0.2f) << "a negative amplitude starts to the other side";
    EXPECT_FLOAT_EQ(shake.at(0.4f), 0.2f);
    EXPECT_FLOAT_EQ(shake.at(1), 0);
}

}  // namespace
