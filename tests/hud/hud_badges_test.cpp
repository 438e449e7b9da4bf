/*
 * Runs the real main scene and checks the small marks on the HUD buttons. One test walks through a
 * table of badges, checking where each sits and calling its show and hide on the notification
 * object. The other stores an almost finished refill of the wheel and lets game time bring up the
 * badge by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boosters/charge_lucky_chance_maneger.h"
#include "core/main_scene.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_badges_builder.h"
#include "online/in_game_notification.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/prefs_scene.h"

namespace {

class HudBadgesTest : public PrefsSceneTest {
  protected:
    // Loading takes some frames, so the helper steps until the parking lot reports its cars
    // loaded, and fails the test after 2 s.
    void StartScene() {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        ASSERT_TRUE(tw.runUntil(2, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }
    // Badges start switched off, so the search has to include inactive objects.
    engine::GameObject* Badge(const char* name) const { return tw.findByName(name, true); }
};

// A null show means that the table checks only the badge's place and its hidden start.
struct BadgeCase {
    const char* button;
    const char* badge;
    std::function<void(InGameNotification&)> show, hide;
};

// Each badge sits on its button, leaves the button's taps to it, and follows its show and hide.
TEST_F(HudBadgesTest, EachBadgeSitsOnItsButtonAndFollowsItsShowAndHide) {
    // Stored before the scene starts, so that it comes up with the tour already over.
    StoreTourOver();
    StartScene();
    ASSERT_NE(InGameNotification::ins, nullptr);
    const BadgeCase cases[] = {
        {"QuestButton", HudBadgesBuilder::kQuestBadge, nullptr, nullptr},
        {"ShopButton", HudBadgesBuilder::kShopBadge,
         [](InGameNotification& n) { n.ShowShopFreeTag(); },
         [](InGameNotification& n) { n.HideShopFreeTags(); }},
        {"LuckySpinButton", HudBadgesBuilder::kSpinBadge,
         [](InGameNotification& n) { n.ShowSpineFreeTag(); },
         [](InGameNotification& n) { n.HideSpineFreeTag(); }},
        {"DailyRewardsButton", HudBadgesBuilder::kDailyBadge,
         [](InGameNotification& n) { n.ShowDailyRewardTag(); },
         [](InGameNotification& n) { n.HideDailyRewardTag(); }},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.badge);
        engine::GameObject* badge = Badge(c.badge);
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(badge->parent(), nullptr);
        EXPECT_EQ(badge->parent()->name, c.button);
        // On the button itself, not on the row slot of the same name around it.
        EXPECT_NE(badge->parent()->getComponent<engine::Button>(), nullptr);
        // An image that is a raycast target would catch the taps on the part of the button it
        // covers.
        EXPECT_FALSE(badge->getComponent<engine::Image>()->raycastTarget);
        EXPECT_FALSE(badge->activeSelf()) << "nothing to mark at the start";
        if (!c.show) continue;  // the quests badge follows the quests (their own tests)
        c.show(*InGameNotification::ins);
        EXPECT_TRUE(badge->activeSelf());
        c.hide(*InGameNotification::ins);
        EXPECT_FALSE(badge->activeSelf());
    }
}

// The wheel's last spin was used almost twelve hours ago: the refill a second later shows "free"
// on the wheel button.
TEST_F(HudBadgesTest, TheWheelButtonShowsFreeOnceItsChancesRefill) {
    StoreTourOver();
    const int now = TimeManager::CurrentTime_seconds();
    // Keeps the time computed below above zero.
    ASSERT_GT(now, ChargeLuckyChanceManeger::kRefillSeconds);
    // The refill is due at used + kRefillSeconds, which is now + 2. Those two seconds let the
    // scene load while the badge is still hidden.
    const int used = now - ChargeLuckyChanceManeger::kRefillSeconds + 2;
    // No chances left, followed by the second in which the last one was used.
    UplayerPrefs::SetString(ENUM_prefsKeys::LastChargeChance, "[0," + std::to_string(used) + "]");
    StartScene();
    engine::GameObject* badge = Badge(HudBadgesBuilder::kSpinBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_TRUE(tw.runUntil(10, [badge] { return badge->activeSelf(); }));
    // The badge alone could come from elsewhere; the full count shows that the refill caused it.
    EXPECT_EQ(ChargeLuckyChanceManeger::ins->GetCountChance(), ChargeLuckyChanceManeger::kMaxChances);
}

}  // namespace
