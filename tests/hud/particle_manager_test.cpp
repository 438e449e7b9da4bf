/*
 * Runs the HUD's flying effects and booster labels in simulated time and checks when each stage
 * begins and ends. The fly-in tests follow the effect objects by name or parent while watching the
 * gate that blocks the mouse and the flag of a running coin flight. The label tests queue labels
 * and record the icon each frame, then compare the recorded changes with a timetable. Most time
 * checks step to just before a deadline and then just past it, so a changed delay in the effects
 * means changed steps here.
 */
#include "hud/particle_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/daily_rewards_manager.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "hud/collect_coins.h"
#include "hud/collect_diamonds.h"
#include "tests/hud/effects_scene.h"

namespace {

using FlyInTest = EffectsSceneTest;

engine::Vec2 ScreenPoint(const engine::GameObject* object) {
    return ParticleManager::ScreenPointOf(*object);
}

TEST_F(FlyInTest, ACoinFlyInLocksAtOnceFliesAfterASecondAndOpensTwoSecondsAfterItLands) {
    for (bool windowAtLanding : {false, true}) {
        SCOPED_TRACE(windowAtLanding ? "a window is open at the landing" : "no window");
        engine::GameObject* window = Window("Popup");
        effects->CollectCoins(ENUM_coinParticleMode::topPos);
        EXPECT_FALSE(gate->activeMouse) << "locked at once";
        EXPECT_TRUE(effects->playCollectCoin);
        engine::GameObject* coin = tw.findByName("CoinCollect");
        ASSERT_NE(coin, nullptr);
        const engine::Vec2 start = ScreenPoint(coin);
        // The two steps end at 0.95 s and 1.05 s, on either side of the one-second wait.
        tw.step(0.95);
        EXPECT_EQ(ScreenPoint(coin), start) << "the coin waits a second";
        tw.step(0.1);
        EXPECT_NE(ScreenPoint(coin), start);

        ASSERT_TRUE(tw.runUntil(5, [&] { return !effects->playCollectCoin; }));
        // The coin must be measured now, because it is gone 0.3 s after landing and the pointer is
        // of no use after that. Dividing by the scale factor turns screen pixels into the units of
        // the arrival distance: at a factor of 2, 10 pixels count as 5.
        const auto* rect = coin->getComponent<engine::RectTransform>();
        EXPECT_LE(engine::distance(ScreenPoint(coin),
                                   ScreenPoint(ImportantPointsRepository::ins->topCoin)) /
                      rect->scaleFactor(),
                  CollectCoins::kArrivalDistance);
        // The window opens after the landing but before the two-second delay ends, and that is
        // enough to keep the gate shut.
        if (windowAtLanding) window->setActive(true);
        tw.step(1.9);
        EXPECT_FALSE(gate->activeMouse) << "still shut before the 2 s";
        EXPECT_EQ(tw.findByName("CoinCollect"), nullptr) << "the fly-in went 0.3 s after landing";
        tw.step(0.2);
        EXPECT_EQ(gate->activeMouse, !windowAtLanding);
        // The pass with the window ends with the gate still shut, so both are put back by hand and
        // no pass depends on the one before.
        window->setActive(false);
        gate->ActiveMouse();
    }
}

TEST_F(FlyInTest, ADiamondFlyInNeverLocksAndOpensOnlyWhileNoCoinIsOnItsWay) {
    for (bool coinOnItsWay : {false, true}) {
        SCOPED_TRACE(coinOnItsWay ? "a coin fly-in is on its way" : "no coin fly-in");
        effects->CollectDiamonds();
        EXPECT_TRUE(gate->activeMouse) << "the diamonds do not lock";
        gate->InactiveMouse();  // the page that paid them locked it
        // The flag is set by hand and no coin really flies, which isolates the one condition that
        // keeps the gate shut here.
        effects->playCollectCoin = coinOnItsWay;
        auto* flight = tw.findByName("DiamondCollect")->getComponent<CollectDiamonds>();
        ASSERT_TRUE(tw.runUntil(10, [&] { return flight->isTopParticleRunning; }));
        tw.step(2.1);
        EXPECT_EQ(gate->activeMouse, !coinOnItsWay);
        // Waiting for the object to go lets the next pass find its own fly-in by the same name;
        // the flight pointer must not be used after this.
        ASSERT_TRUE(tw.runUntil(20, [&] { return tw.findByName("DiamondCollect") == nullptr; }))
            << "the fly-in goes after its ninth diamond";
        effects->playCollectCoin = false;
    }
}

TEST_F(FlyInTest, TheMergeEffectFliesToTheBadgeThenTheBadgeGlowsAndTheEffectGoes) {
    const engine::Vec3 from{0, -3, 0};
    effects->PlayFxAfterMerge(from);
    ASSERT_EQ(ParentsRepository::ins->FX->childCount(), 1);
    engine::GameObject* flying = ParentsRepository::ins->FX->child(0);
    const engine::Vec2 badge = ScreenPoint(effects->levelInfoPos);
    // The badge lies on the screen and the effect flies in the world, so the target is the badge's
    // screen point turned into world x and y, with the depth replaced by the fixed merge depth.
    const engine::Vec3 world =
        engine::Camera::mainView(tw.world).screenToWorld({badge.x, badge.y, 0});
    const engine::Vec3 target{world.x, world.y, ParticleManager::kMergeTargetDepth};
    const double start = tw.world.time().time;
    // The comparison is exact, so the wait succeeds only if the flight ends right on the target
    // and not merely near it.
    ASSERT_TRUE(tw.runUntil(5, [&] { return flying->worldPosition() == target; }));
    const double flight = tw.world.time().time - start;
    const double expected = engine::distance(from, target) / ParticleManager::kMergeFlightSpeed;
    // Time is read once per frame, so the measured flight may be off by up to two frames. A
    // distance of 10 units, for example, should take 0.4 s.
    EXPECT_NEAR(flight, expected, 2.0 / TestWorld::kFrameRate) << "25 units per second";

    tw.step(0.35);
    EXPECT_EQ(effects->lvlFx->particleCount(), 0);
    tw.step(0.1);
    EXPECT_GT(effects->lvlFx->particleCount(), 0) << "the badge's effect restarts 0.4 s after";
    // Counted from the landing, the checks fall at 0.35, 0.45, 1.85 and 2.0 s. They enclose the
    // glow at 0.4 s and the end of the effect 1.5 s later, at 1.9 s.
    tw.step(1.4);
    EXPECT_FALSE(flying->isDestroyed());
    tw.step(0.15);
    EXPECT_EQ(ParentsRepository::ins->FX->childCount(), 0) << "gone 1.5 s later";
}

// The label's icon frame by frame: (seconds since the start, icon) at each change.
class LabelTest : public EffectsSceneTest {
  protected:
    // The icon already showing at the call is the starting value and is not recorded, so a label
    // that appears at once must be checked before watching.
    std::vector<std::pair<double, std::string>> Watch(double seconds) {
        std::vector<std::pair<double, std::string>> changes;
        std::string last = LabelIcon();
        const double start = tw.world.time().time;
        // The condition serves as a hook that runs as time advances; it returns false so that the
        // whole span is watched.
        tw.runUntil(seconds, [&] {
            if (LabelIcon() != last) {
                last = LabelIcon();
                changes.emplace_back(tw.world.time().time - start, last);
            }
            return false;
        });
        return changes;
    }
    static void ExpectChanges(const std::vector<std::pair<double, std::string>>& seen,
                              const std::vector<std::pair<double, std::string>>& expected) {
        std::string shown;
        for (const auto& [at, icon] : seen) shown += std::to_string(at) + " '" + icon + "'; ";
        // The sizes must match before the loop indexes both lists. A failure here leaves only this
        // helper, and the text lists each change seen, with its time.
        ASSERT_EQ(seen.size(), expected.size()) << shown;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].first, expected[i].first, 0.06) << "change " << i;
            EXPECT_EQ(seen[i].second, expected[i].second) << "change " << i;
        }
    }
};

TEST_F(LabelTest, TwoLabelsBehindTheOfflineWindowWaitAndThenShowOneAfterTheOther) {
    effects->offlineEarningGo = Window("OfflineEarnings");
    effects->offlineEarningGo->setActive(true);
    ParticleManager::ShowBoosterLabel(0, "Test");
    ParticleManager::ShowBoosterLabel(1, "Test");
    tw.step(2);
    EXPECT_EQ(LabelIcon(), "") << "both wait for the window";
    effects->offlineEarningGo->setActive(false);
    // The second sees the label shown and takes it in the frame in which the first hides it.
    ExpectChanges(Watch(7), {{0.025, "x2 speed"}, {3.025, "x5 earnings"}, {6.025, ""}});
}

TEST_F(LabelTest, TheDailyChainPacesItsLabelsAndTheLastClearsTheFlag) {
    auto* daily = tw.spawn<DailyRewardsManager>("DailyRewards", nullptr);
    hud->playAnimationReward = true;
    daily->sevethDayCount = 3;
    // The three labels are requested in the same frame. In a chain the first waits 1.5 s and each
    // stays 2.5 s, giving changes at 1.5, 4.0, 6.5 and 9.0 s with no empty icon in between.
    for (int icon : {2, 7, 8}) ParticleManager::ShowBoosterLabel(icon, "Test");
    const auto seen = Watch(10);
    ExpectChanges(seen, {{1.5, "Bonus box"}, {4.0, "Diamonds"}, {6.5, "Cars"}, {9.0, ""}});
    EXPECT_FALSE(hud->playAnimationReward);
    EXPECT_EQ(daily->sevethDayCount, 0);
    EXPECT_TRUE(effects->myLock);
}

TEST_F(LabelTest, AChainThatStartsAtZeroIsClearedByItsFirstLabel) {
    // A small daily row sets the count to 0 before its claim.
    auto* daily = tw.spawn<DailyRewardsManager>("DailyRewards", nullptr);
    hud->playAnimationReward = true;
    // With the flag set and the count already at 0, the label still keeps the chain's pace, 1.5 s
    // of waiting and 2.5 s of showing, and then leaves the flag cleared.
    daily->sevethDayCount = 0;
    ParticleManager::ShowBoosterLabel(1, "Test");
    EXPECT_EQ(LabelIcon(), "");
    ExpectChanges(Watch(4.5), {{1.5, "x5 earnings"}, {4.0, ""}});
    EXPECT_FALSE(hud->playAnimationReward);
    // A later label is a plain one again.
    ParticleManager::ShowBoosterLabel(0, "Test");
    EXPECT_EQ(LabelIcon(), "x2 speed") << "a free screen shows it at once";
    // Only the hiding is recorded, since the icon was up before the watch began; 3 s instead of
    // 2.5 s shows that the chain's pace is over.
    ExpectChanges(Watch(3.5), {{3.0, ""}});
}

}  // namespace
