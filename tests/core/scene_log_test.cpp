#include "core/scene_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace {

long Count(const std::string& line) {
    const auto lines = engine::Log::lines();
    return std::count(lines.begin(), lines.end(), line);
}

// A line of an every-lap hook is written once in each scene, again after a scene load (also of
// the same scene), and each world keeps its own record.
TEST(SceneLogTest, EachLineOnceInEveryLoadedScene) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    engine::World world;
    world.scenes().registerScene("board", 0, [](engine::World&) {});
    world.scenes().loadScene("board");

    for (int lap = 0; lap < 3; ++lap) {
        SceneLog::Once(world, "CarController", "a lap hook");
        SceneLog::Once(world, "CarController", "another hook");
    }
    EXPECT_EQ(Count("CarController --- a lap hook"), 1);
    EXPECT_EQ(Count("CarController --- another hook"), 1);

    world.scenes().loadScene("board");
    SceneLog::Once(world, "CarController", "a lap hook");
    SceneLog::Once(world, "CarController", "a lap hook");
    EXPECT_EQ(Count("CarController --- a lap hook"), 2);

    engine::World other;
    SceneLog::Once(other, "CarController", "another hook");
    EXPECT_EQ(Count("CarController --- another hook"), 2);
    engine::Log::setEchoToStderr(true);
}

}  // namespace
