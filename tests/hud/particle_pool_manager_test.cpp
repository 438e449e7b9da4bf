#include "hud/particle_pool_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "hud/reward_after_round.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kText = "Tests/LapText";

// The lap-amount ring of the finish line on a bare world: a text template and the pool.
class ParticlePoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tw.world.registerTemplate(kText, [](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* text = w.createObject("LapText", parent);
            text->addComponent<RewardAfterRound>()->rewardText =
                text->addComponent<engine::SpriteRenderer>();
            return text;
        });
        pool = tw.spawn<ParticlePoolManager>("EndPoint", nullptr);
        pool->refObject = kText;
        pool->Parent = tw.world.createObject("Texts");
    }
    void Show(double amount = 5) { pool->ShowCoinIndicator(1, amount, {2, 3, 0}); }

    TestWorld tw;
    ParticlePoolManager* pool = nullptr;
};

TEST_F(ParticlePoolTest, TheRingGrowsOnlyWhileItsFirstElementStillShows) {
    for (int i = 0; i < 19; ++i) Show();
    EXPECT_EQ(pool->PoolObjects.size(), 20u);
    Show();  // the twentieth finds element 0 showing
    EXPECT_EQ(pool->PoolObjects.size(), 21u);
    Show(1234567);  // the new element, and the ring grows again
    EXPECT_EQ(pool->PoolObjects.size(), 22u);
    engine::GameObject* newest = pool->PoolObjects[20];
    EXPECT_TRUE(newest->activeSelf());
    EXPECT_EQ(newest->getComponent<RewardAfterRound>()->rewardText->label, "1,234K");
    EXPECT_FLOAT_EQ(newest->worldPosition().y, 4) << "one unit above the car";

    tw.step(1.1);  // every text has gone out
    for (const auto* text : pool->PoolObjects) EXPECT_FALSE(text->activeSelf());
    Show();
    EXPECT_EQ(pool->PoolObjects.size(), 22u) << "element 0 is free: the ring starts again";
    EXPECT_EQ(pool->_curIndex, 0);
    Show();
    EXPECT_TRUE(pool->PoolObjects[0]->activeSelf());
    EXPECT_EQ(pool->_curIndex, 1);
}

TEST_F(ParticlePoolTest, AnEarlierShowingsTimerEndsALaterShowingOfTheSameElement) {
    pool->PoolSize = 1;
    Show();
    tw.step(0.6);
    // Element 0 is still showing when its turn comes again: it is shown anew and the ring grows,
    // so that the next show takes the new element.
    Show();
    ASSERT_EQ(pool->PoolObjects.size(), 2u);
    EXPECT_FALSE(pool->PoolObjects[1]->activeSelf());
    tw.step(0.5);
    EXPECT_FALSE(pool->PoolObjects[0]->activeSelf()) << "the first showing's timer ended it";
    Show();
    EXPECT_TRUE(pool->PoolObjects[1]->activeSelf());
    EXPECT_EQ(pool->_curIndex, 0);
}

}  // namespace
