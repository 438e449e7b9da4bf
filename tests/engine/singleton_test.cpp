/*
 * Checks the two rules that settle which copy of a behaviour stays when a second one is made.
 * Manager claims a static pointer in Awake and gives it back in OnDestroy. The tests look at that
 * pointer right after the spawn, and again after the frame that carries out the destruction.
 */
#include <gtest/gtest.h>

#include "engine/singleton.h"
#include "tests/support/test_world.h"

namespace {

// The rule is a template argument, so each rule makes a class of its own with its own static ins,
// and the tests of one rule cannot disturb the other.
template <engine::SingletonRule Rule>
struct Manager : engine::Behaviour {
    static inline Manager* ins = nullptr;
    int awakeCount = 0;
    void Awake() override {
        ++awakeCount;
        engine::claimSingleton(ins, this, Rule);
    }
    void OnDestroy() override { engine::releaseSingleton(ins, this); }
};

using FirstWins = Manager<engine::SingletonRule::FirstWins>;
using NewerWins = Manager<engine::SingletonRule::NewerWins>;

TEST(SingletonTest, SecondCopyDestroysItself) {
    {
        TestWorld w;
        auto* first = w.spawn<FirstWins>("first", nullptr);
        auto* second = w.spawn<FirstWins>("second", nullptr);
        EXPECT_EQ(FirstWins::ins, first);
        // The losing copy is marked destroyed and inactive as soon as it has been spawned, though
        // its object leaves the world only with the next frame.
        EXPECT_TRUE(second->isDestroyed());
        EXPECT_FALSE(second->isActiveAndEnabled());
        w.stepFrames(1);
        EXPECT_EQ(w.findByName("second", true), nullptr);
        EXPECT_NE(w.findByName("first"), nullptr);
        EXPECT_EQ(FirstWins::ins, first);
    }
    // The pointer is static and outlives the world, so it must be null again once the world is
    // gone, or it would dangle into the next test.
    EXPECT_EQ(FirstWins::ins, nullptr);
}

TEST(SingletonTest, NewerCopyReplacesTheOlder) {
    {
        TestWorld w;
        auto* older = w.spawn<NewerWins>("older", nullptr);
        auto* newer = w.spawn<NewerWins>("newer", nullptr);
        EXPECT_EQ(NewerWins::ins, newer);
        EXPECT_TRUE(older->isDestroyed());
        // The older copy's OnDestroy must not clear the newer instance.
        w.stepFrames(1);
        EXPECT_EQ(NewerWins::ins, newer);
        EXPECT_EQ(w.findByName("older", true), nullptr);
    }
    EXPECT_EQ(NewerWins::ins, nullptr);
}

TEST(SingletonTest, ACopyMadeAfterTheFirstIsGoneTakesOver) {
    TestWorld w;
    auto* first = w.spawn<FirstWins>("first", nullptr);
    w.world.destroy(&first->gameObject());
    // Destroy requested but not yet applied: the new copy still wins.
    auto* next = w.spawn<FirstWins>("next", nullptr);
    EXPECT_EQ(FirstWins::ins, next);
    w.stepFrames(1);
    // The first copy is removed during this frame, and its OnDestroy must leave the new claim
    // alone.
    EXPECT_EQ(FirstWins::ins, next);
}

}  // namespace
