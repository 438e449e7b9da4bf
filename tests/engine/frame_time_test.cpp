/*
 * Checks how a world's clock counts frames, real time and scaled game time, whether it is driven
 * by single steps, by advance() or through the TestWorld fixture. Two tests use a bare
 * engine::World; the other three go through the fixture, whose device clock follows the world's
 * real time. Elapsed time is passed in as a number, so an hour of world time needs no waiting. The
 * last test turns from time to order and records what one frame runs, and in which sequence.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/test_world.h"

namespace {

TEST(FrameTimeTest, StepScalesGameTimeButNotRealTime) {
    struct Case {
        double timeScale;
        double dt;
        double gameDelta;
    };
    for (const Case c :
         {Case{1, 0.025, 0.025}, Case{0, 0.025, 0}, Case{2, 0.1, 0.2}, Case{1, -1, 0}}) {
        SCOPED_TRACE(c.timeScale);
        engine::World world;
        world.time().timeScale = c.timeScale;
        world.step(c.dt);
        world.step(c.dt);
        // A negative dt counts as 0, yet the step is still a frame: two calls with -1 give
        // frameCount 2 and no time.
        const double real = c.dt > 0 ? c.dt : 0;
        EXPECT_EQ(world.time().frameCount, 2);
        EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime, real);
        EXPECT_DOUBLE_EQ(world.time().unscaledTime, 2 * real);
        EXPECT_DOUBLE_EQ(world.time().deltaTime, c.gameDelta);
        EXPECT_DOUBLE_EQ(world.time().time, 2 * c.gameDelta);
        EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup(), 2 * real);
    }
}

TEST(FrameTimeTest, AdvanceRunsWholeFramesWithoutDrift) {
    struct Case {
        int fps;
        double seconds;
        long frames;
    };
    // Frames are whole, so 0.01 s at 40 fps runs one 0.025 s frame and overshoots; 0.1 s at 30 fps
    // must give 3, with no fourth from rounding.
    for (const Case c : {Case{40, 60, 2400}, Case{60, 3600, 216000}, Case{40, 0.01, 1},
                         Case{30, 0.1, 3}, Case{40, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps);
        engine::World world;
        world.time().targetFrameRate = c.fps;
        world.advance(c.seconds);
        EXPECT_EQ(world.time().frameCount, c.frames);
        const double expected = static_cast<double>(c.frames) / c.fps;
        EXPECT_GE(world.time().unscaledTime, c.seconds);
        // Near 3600 neighbouring doubles lie about 4.5e-13 apart, so 1e-12 leaves no room for
        // errors summed over 216000 frames.
        EXPECT_NEAR(world.time().unscaledTime, expected, 1e-12);
        EXPECT_NEAR(world.time().time, expected, 1e-12);
    }
}

TEST(FrameTimeTest, FixtureMovesTheDeviceClockWithRealTime) {
    TestWorld w;
    const double before = w.clock->unixSeconds();
    w.world.time().timeScale = 0;
    w.step(60);
    EXPECT_EQ(w.world.time().frameCount, 2400);
    EXPECT_DOUBLE_EQ(w.world.time().unscaledTime, 60);
    EXPECT_DOUBLE_EQ(w.world.time().time, 0);
    EXPECT_NEAR(w.clock->unixSeconds() - before, 60, 1e-6);
}

TEST(FrameTimeTest, RunUntilReportsWhetherThePredicateHeld) {
    TestWorld w;
    EXPECT_TRUE(w.runUntil(5, [&] { return w.world.time().unscaledTime >= 1; }));
    EXPECT_EQ(w.world.time().frameCount, 40);
    // The fixture runs 40 frames a second: 0.5 s adds 20 to the 40 already run.
    EXPECT_FALSE(w.runUntil(0.5, [] { return false; }));
    EXPECT_EQ(w.world.time().frameCount, 60);
    // Already true: no frame is run.
    EXPECT_TRUE(w.runUntil(5, [] { return true; }));
    EXPECT_EQ(w.world.time().frameCount, 60);
}

TEST(FrameTimeTest, FrameSystemsRunAtTheirPhase) {
    TestWorld w;
    auto record = std::make_shared<std::vector<std::string>>();
    w.world.addFrameSystem(engine::FramePhase::EndOfFrame, [=] { record->push_back("end"); });
    w.world.addFrameSystem(engine::FramePhase::BeforeUpdate, [=] { record->push_back("input"); });
    w.world.addFrameSystem(engine::FramePhase::AfterLateUpdate, [=] { record->push_back("draw"); });
    w.world.addFrameSystem(engine::FramePhase::AfterUpdate, [=] { record->push_back("anim"); });
    w.world.createObject("p")->addComponent<Probe>(record, "P");
    w.world.mainThread().post([=] { record->push_back("job"); });
    // Drops P.Awake and P.OnEnable, recorded when the component was added.
    record->clear();
    w.stepFrames(1);
    EXPECT_EQ(*record, (std::vector<std::string>{"job", "input", "P.Start", "P.Update", "anim",
                                                 "P.LateUpdate", "draw", "end"}));
}

}  // namespace
