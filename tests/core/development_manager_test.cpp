/*
 * Checks that creating a second DevelopmentManager moves the static ins to it and removes the
 * first one's object, and that ins is null again after the last instance is destroyed.
 */
#include "core/development_manager.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

TEST(DevelopmentManager, NewerInstanceReplacesTheOlder) {
    engine::World world;
    auto* older = world.createObject("Dev A")->addComponent<DevelopmentManager>();
    EXPECT_EQ(DevelopmentManager::ins, older);
    EXPECT_EQ(older->DailyRewardClaimTime, 86400);

    auto* newer = world.createObject("Dev B")->addComponent<DevelopmentManager>();
    newer->DailyRewardStartLevel = 3;
    EXPECT_EQ(DevelopmentManager::ins, newer);
    // The pointer moves at creation, while the older object is looked for after a frame.
    world.step(0.02);
    EXPECT_EQ(world.findByName("Dev A", true), nullptr);
    // The older copy's destruction must not clear the newer one.
    EXPECT_EQ(DevelopmentManager::ins, newer);
    EXPECT_EQ(DevelopmentManager::ins->DailyRewardStartLevel, 3);

    world.destroy(&newer->gameObject());
    world.step(0.02);
    EXPECT_EQ(DevelopmentManager::ins, nullptr);
}

}  // namespace
