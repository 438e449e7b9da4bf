// The lucky wheel: the stored chances, the 12-hour refill and its texts on a small world stepped
// in whole seconds; the spins, their draw and their prize in the whole main scene.
#include <gtest/gtest.h>

#include <string>

#include "boosters/bonus_scene_builder.h"
#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/lucky_spin_mechanism.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/game_config.h"
#include "core/time_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/text.h"
#include "gameplay/race_path_manager.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "online/in_game_notification.h"
#include "tests/boosters/bonus_scene.h"

namespace {

// 2026-03-02 10:00:00 UTC.
constexpr double kTenOClock = 1772445600;

// The recharge manager and the wheel window with its count and the badge, on a device clock at
// 10:00; time goes in frames of one second, the device clock with it.
class ChargesTest : public PrefsSceneTest {
  protected:
    // The clock is set before anything is spawned, so every object built here already sees 10:00.
    // The wheel's window is created inactive and its fields are filled in first; a test that needs
    // the wheel shown activates the window itself, after setting the chances it should display.
    void SetUp() override {
        PrefsSceneTest::SetUp();
        tw.clock->setUnix(kTenOClock);
        charges = tw.spawn<ChargeLuckyChanceManeger>("Charges", nullptr);
        charges->timerText = tw.spawn<engine::Text>("Timer", nullptr);
        badges = tw.spawn<InGameNotification>("Badges", nullptr);
        badges->spineFreeTag = tw.world.createObject("SpinBadge");
        engine::GameObject* window = tw.world.createObject("Wheel", nullptr, false);
        wheel = window->addComponent<LuckySpinMechanism>();
        wheel->chancesQuantityText = tw.spawn<engine::Text>("Count", window);
        wheel->watchingByAdButton = tw.spawn<engine::Button>("Ad", window);
    }
    // The clock moves before the world's frame, so the frame that runs already reads the new
    // second. One frame runs per second, which makes a wait of n seconds exactly n updates of the
    // countdown.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            tw.clock->advance(1);
            tw.world.step(1);
        }
    }
    // Writes the raw text past SaveLastChargeChance, so that malformed values can be stored too.
    void Store(const char* text) { UplayerPrefs::SetString(ENUM_prefsKeys::LastChargeChance, text); }
    std::string TimerText() const { return charges->timerText->text; }

    ChargeLuckyChanceManeger* charges = nullptr;
    InGameNotification* badges = nullptr;
    LuckySpinMechanism* wheel = nullptr;
};

// The stored text is a pair, "[chances,last charge in seconds]", where -1 as the last charge means
// none was used yet. The last two fields are what must be in memory after loading.
struct StoredCase {
    const char* name;
    const char* stored;  // null: absent
    int chance, lastCharge;
};

class StoredCharges : public ChargesTest, public ::testing::WithParamInterface<StoredCase> {};

// Whatever the store holds, the wheel is never left without chances and without a refill.
TEST_P(StoredCharges, LoadAsAUsableWheel) {
    const StoredCase& c = GetParam();
    // A null case leaves the key unwritten, which keeps a missing key apart from a key holding the
    // text "-1".
    if (c.stored != nullptr) Store(c.stored);
    charges->LoadLastChargeChance();
    EXPECT_EQ(charges->GetCountChance(), c.chance);
    EXPECT_EQ(charges->GetLastChargeTime(), c.lastCharge);
    // -1 means no refill is counting down. That holds even for "[3,1200]": the last charge is
    // kept, but with chances left the load starts no countdown.
    EXPECT_EQ(charges->timer, -1);
}

// A bad value discards the whole pair, not just its bad half: "[-2,3]" loads as 5 and -1, and the
// 3 is dropped. "[0,-1]" is well formed but is replaced as well, because with no chance and no
// last charge there is no moment to count a refill from.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredCharges,
    ::testing::Values(StoredCase{"Absent", nullptr, 5, -1}, StoredCase{"AbsentText", "-1", 5, -1},
                      StoredCase{"MoreThanFive", "[7,3]", 5, -1},
                      StoredCase{"BelowZero", "[-2,3]", 5, -1},
                      StoredCase{"NoChanceNoRefill", "[0,-1]", 5, -1},
                      StoredCase{"OneValue", "[1]", 5, -1}, StoredCase{"NotJson", "abc", 5, -1},
                      StoredCase{"Cut", "[3", 5, -1},
                      StoredCase{"Fractions", "[2.5,3]", 5, -1},
                      StoredCase{"SomeLeftNeverUsed", "[3,-1]", 3, -1},
                      StoredCase{"SomeLeft", "[3,1200]", 3, 1200}),
    [](const auto& info) { return std::string(info.param.name); });

// Both texts parse as pairs of whole numbers, so each needs its own log line to tell an
// out-of-range count from an empty wheel with no refill pending.
TEST_F(ChargesTest, AnUnusableStoredCountIsLogged) {
    Store("[-2,3]");
    charges->LoadLastChargeChance();
    EXPECT_TRUE(engine::Log::contains("stored charges count outside 0 to 5: five chances"));
    Store("[0,-1]");
    charges->LoadLastChargeChance();
    EXPECT_TRUE(engine::Log::contains("stored charges hold no chance and no refill: five chances"));
}

TEST_F(ChargesTest, SavedChargesRoundTrip) {
    charges->chance_LastCharge = {2, 987};
    charges->SaveLastChargeChance();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LastChargeChance), "[2,987]");
    // Overwritten with values that match neither the saved pair nor the 5 and -1 fallback, so the
    // checks below pass only if the load really read the store.
    charges->chance_LastCharge = {0, 0};
    charges->LoadLastChargeChance();
    EXPECT_EQ(charges->GetCountChance(), 2);
    EXPECT_EQ(charges->GetLastChargeTime(), 987);
}

// The fifth chance used at 10:00 counts down on the open wheel and refills at 22:00.
TEST_F(ChargesTest, TheLastChanceRefillsTwelveHoursLater) {
    // One chance left and no charge used before, so the next spend both empties the wheel and sets
    // the first charge time.
    charges->chance_LastCharge = {1, -1};
    wheel->gameObject().setActive(true);
    ASSERT_EQ(wheel->chancesQuantityText->text, "(1/5)");
    badges->ShowSpineFreeTag();

    wheel->ReduceFromChancesQuantity();
    EXPECT_EQ(charges->GetCountChance(), 0);
    // The clock stands still between the spend and this check, so the stamp must match to the
    // second.
    EXPECT_EQ(charges->GetLastChargeTime(), TimeManager::CurrentTime_seconds());
    EXPECT_EQ(TimerText(), "Next Free Spin In 12 : 00 : 00");
    EXPECT_EQ(wheel->chancesQuantityText->text, "(0/5)");
    EXPECT_FALSE(wheel->watchingByAdButton->interactable);
    EXPECT_FALSE(badges->spineFreeTag->activeSelf());
    Seconds(1);
    EXPECT_EQ(TimerText(), "Next Free Spin In 11 : 59 : 59");

    // Twelve hours are 43200 s. With the second above, 43199 have passed, so one remains and the
    // count must still be 0; the next frame completes the wait.
    Seconds(43198);
    EXPECT_EQ(TimerText(), "Next Free Spin In 00 : 00 : 01");
    EXPECT_EQ(charges->GetCountChance(), 0);
    Seconds(1);  // 22:00
    EXPECT_EQ(TimerText(), "Give it a try!");
    EXPECT_EQ(charges->GetCountChance(), 5);
    EXPECT_EQ(charges->timer, -1);
    EXPECT_EQ(wheel->chancesQuantityText->text, "(5/5)");
    EXPECT_TRUE(wheel->watchingByAdButton->interactable);
    EXPECT_TRUE(badges->spineFreeTag->activeSelf());
    EXPECT_NE(charges->GetLastChargeTime(), -1) << "a refill keeps the time of the last charge";
}

// One restart with an empty wheel: how long ago the last chance was used, and the text and count
// expected one second after loading.
struct RestartCase {
    const char* name;
    int hoursAgo;  // negative: a clock set back since
    const char* afterOneSecond;
    int chance;
};

class Restarts : public ChargesTest, public ::testing::WithParamInterface<RestartCase> {};

// A pending refill resumes from the device clock; time away counts, a clock set back never
// makes the wait longer than 12 hours.
TEST_P(Restarts, ResumeThePendingRefill) {
    const RestartCase& c = GetParam();
    // A negative hoursAgo puts the stamp in the future: -5 gives now + 18000 s.
    const int last = TimeManager::CurrentTime_seconds() - c.hoursAgo * 3600;
    Store(("[0," + std::to_string(last) + "]").c_str());
    charges->LoadLastChargeChance();
    // Loading alone refills nothing, even after thirteen hours away; the refill comes with the
    // first frame that follows.
    EXPECT_EQ(charges->GetCountChance(), 0);
    Seconds(1);
    EXPECT_EQ(TimerText(), c.afterOneSecond);
    EXPECT_EQ(charges->GetCountChance(), c.chance);
}

// Thirteen hours are 46800 s, past the 43200 needed, so the first second refills. Two hours leave
// 43200 - 7200 = 36000 s, shown as 09 : 59 : 59 one second later. A stamp five hours ahead would
// mean a 17-hour wait, but it is cut to 12.
INSTANTIATE_TEST_SUITE_P(
    Away, Restarts,
    ::testing::Values(RestartCase{"ThirteenHours", 13, "Give it a try!", 5},
                      RestartCase{"TwoHours", 2, "Next Free Spin In 09 : 59 : 59", 0},
                      RestartCase{"ClockSetBack", -5, "Next Free Spin In 11 : 59 : 59", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the draw ----

struct DrawCase {
    int draw;
    ENUM_luckyBonus result;
};

// ResultOf is static and depends on the draw alone, so these cases need no world or scene.
class Draws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draws, MapToTheirPrize) {
    EXPECT_EQ(LuckySpinMechanism::ResultOf(GetParam().draw), GetParam().result);
}

// Each prize is tested at both ends of its range: 1-6, 7-8, 9-11, 12-30, 31-60 and 61-99. Moving a
// boundary by one makes a case fail.
INSTANTIATE_TEST_SUITE_P(
    Edges, Draws,
    ::testing::Values(DrawCase{1, ENUM_luckyBonus::_20Diamond}, DrawCase{6, ENUM_luckyBonus::_20Diamond},
                      DrawCase{7, ENUM_luckyBonus::_1Day}, DrawCase{8, ENUM_luckyBonus::_1Day},
                      DrawCase{9, ENUM_luckyBonus::_4h}, DrawCase{11, ENUM_luckyBonus::_4h},
                      DrawCase{12, ENUM_luckyBonus::_earning5x},
                      DrawCase{30, ENUM_luckyBonus::_earning5x}, DrawCase{31, ENUM_luckyBonus::_150s},
                      DrawCase{60, ENUM_luckyBonus::_150s}, DrawCase{61, ENUM_luckyBonus::_x4Cars},
                      DrawCase{99, ENUM_luckyBonus::_x4Cars}));

// ---- spins in the main scene ----

class WheelTest : public BonusSceneTest {
  protected:
    // The click's own frame, as a share of the wheel's 4.5 s state.
    static constexpr float kOneFrame = 1.0f / 60 / 4.5f + 1e-4f;

    // A failed ASSERT in here leaves only this helper, not the test that called it. The draw is
    // replaced after the window shows, and the lambda reads nextDraw at the time of the spin, so a
    // test can change it between spins without opening again.
    void Open() {
        // The HUD's button shows only once the tour has come to the wheel.
        HudEvenetHandler::ins->OpenLuckySpin();
        ASSERT_TRUE(Shown("Lucky Spin"));
        ASSERT_NE(LuckySpinMechanism::ins, nullptr);
        Wheel().draw = [this] { return nextDraw; };
    }
    // Dereferences the instance without a check, so call it only after Open.
    static LuckySpinMechanism& Wheel() { return *LuckySpinMechanism::ins; }
    static ChargeLuckyChanceManeger& Charges() { return *ChargeLuckyChanceManeger::ins; }
    static bool PopupShown() { return CongratulatonManeger::ins->PageShown(); }
    static std::string PopupText() {
        return CongratulatonManeger::ins->CongratulatonGuiManager->bonusText->text;
    }
    // The prize is paid by this click, not when the wheel stops, so tests read the balance between
    // SpinEnds and Confirm.
    void Confirm() {
        touch.clickButton(
            *CongratulatonManeger::ins->CongratulatonGuiManager->confirmButton->getComponent<engine::Button>());
    }
    // Steps until the popup of the spin shows; false when it did not within 5 s.
    bool SpinEnds() {
        // Five seconds outlast the 4.5 s turn.
        return tw.runUntil(5, [] { return PopupShown(); });
    }

    int nextDraw = 61;
};

TEST_F(WheelTest, AnAdSpinSpendsAChanceTurnsFourAndAHalfSecondsAndPaysItsPrize) {
    Start();
    Open();
    EXPECT_EQ(Find("Chances")->getComponent<engine::Text>()->text, "(5/5)");
    nextDraw = 6;
    Click(BonusSceneBuilder::kAdSpinButton);
    EXPECT_EQ(AdEvents(LuckySpinMechanism::kAdEvent, "True"), 1);
    EXPECT_EQ(Charges().GetCountChance(), 4);
    EXPECT_EQ(Find("Chances")->getComponent<engine::Text>()->text, "(4/5)");
    EXPECT_TRUE(Wheel().isRounding);
    EXPECT_FALSE(Wheel().exitButton->activeSelf()) << "no way out while the wheel turns";
    EXPECT_TRUE(Wheel().animator->isInState("20xDiamond"));

    Click(BonusSceneBuilder::kAdSpinButton);  // ignored while turning
    EXPECT_EQ(ad->shown, 1);
    // Just short of the 4.5 s turn, so a popup that came early would be caught here.
    tw.step(4.3);
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(SpinEnds());
    EXPECT_FALSE(Wheel().isRounding);
    EXPECT_TRUE(Wheel().exitButton->activeSelf());
    EXPECT_EQ(PopupText(), "x20");
    const double before = DiamondManager::quantity;
    Confirm();
    EXPECT_FALSE(PopupShown());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, before + 20);
}

TEST_F(WheelTest, TheResultSetBeforeThePopupIsWhatItPays) {
    Start();
    // At 10 coins a second, the one-day prize is 10 x 86400 = 864000 coins.
    RacePathManager::ins->incomePerSec = 10;
    Open();
    nextDraw = 7;
    Click(BonusSceneBuilder::kAdSpinButton);
    ASSERT_TRUE(SpinEnds());
    EXPECT_EQ(Wheel().GetLuckySpinState(), ENUM_luckyBonus::_1Day);
    EXPECT_EQ(PopupText(), "x1 day");
    // Read once the popup is up, so coins earned while the wheel turned stay out of the
    // difference.
    const double before = CoinManager::quantity;
    Confirm();
    EXPECT_DOUBLE_EQ(CoinManager::quantity, before + 10.0 * 24 * 3600);
}

// Each showing starts the wheel at its 4-hour slot; a later spin starts where the last left it.
TEST_F(WheelTest, TheFirstSpinPlaysFromTheStartAndALaterOneFromItsOffset) {
    Start();
    Open();
    EXPECT_EQ(Wheel().GetLuckySpinState(), ENUM_luckyBonus::_4h);
    nextDraw = 40;
    Click(BonusSceneBuilder::kAdSpinButton);
    EXPECT_TRUE(Wheel().animator->isInState("6-x150s"));
    // The click may already have advanced the animation by a frame, about 0.0037 of the state, so
    // the start is compared with that tolerance.
    EXPECT_NEAR(Wheel().animator->normalizedTime(), 0, kOneFrame);
    ASSERT_TRUE(SpinEnds());
    // The popup must be closed before the next spin, or SpinEnds would take this one for the next
    // result.
    Confirm();

    nextDraw = 80;
    Click(BonusSceneBuilder::kAdSpinButton);
    EXPECT_TRUE(Wheel().animator->isInState("x4Cars"));
    // The last spin ended on the 150 s slot, so this state starts about 0.21 of the way in instead
    // of at 0.
    EXPECT_NEAR(Wheel().animator->normalizedTime(), 0.21167883f, kOneFrame);
    ASSERT_TRUE(SpinEnds());
    Confirm();

    touch.clickButton(*Wheel().exitButton->getComponent<engine::Button>());
    ASSERT_FALSE(Shown("Lucky Spin"));
    Open();
    EXPECT_EQ(Wheel().GetLuckySpinState(), ENUM_luckyBonus::_4h) << "showing again resets it";
}

TEST_F(WheelTest, AFailedAdSpendsNoChanceAndPaysNothing) {
    Start();
    Open();
    ad->succeed = false;
    Click(BonusSceneBuilder::kAdSpinButton);
    EXPECT_EQ(AdEvents(LuckySpinMechanism::kAdEvent, "False"), 1);
    EXPECT_EQ(Charges().GetCountChance(), 5);
    EXPECT_FALSE(Wheel().isRounding);
    // Longer than a full turn, so a spin wrongly started by the failed ad would have shown its
    // popup by now.
    tw.step(5);
    EXPECT_FALSE(PopupShown());
}

TEST_F(WheelTest, NoChanceLeftNoAdSpin) {
    // Stored before Start, so the scene loads it. The current time as last charge keeps the refill
    // twelve hours away; with -1 the load would hand out five chances.
    UplayerPrefs::SetString(ENUM_prefsKeys::LastChargeChance,
                            "[0," + std::to_string(TimeManager::CurrentTime_seconds()) + "]");
    Start();
    Open();
    EXPECT_FALSE(Wheel().watchingByAdButton->interactable);
    // Called directly, past the disabled button, to check that the method itself refuses to show
    // an ad without a chance.
    Wheel().RoundByWatchingAd();
    EXPECT_EQ(ad->shown, 0);
    EXPECT_EQ(Charges().GetCountChance(), 0);
}

TEST_F(WheelTest, ADiamondSpinCostsFiveDiamondsAndNoChance) {
    Start();
    Open();
    // One diamond below the price: the click must open the shop and take nothing.
    DiamondManager::quantity = 4;
    Click(BonusSceneBuilder::kDiamondSpinButton);
    EXPECT_TRUE(HudEvenetHandler::ins->DiamondShopWindow->activeSelf()) << "4 diamonds: the shop";
    EXPECT_FALSE(Wheel().isRounding);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 4);
    HudEvenetHandler::ins->CloseDiamondShop(false);

    // Exactly the price is enough and leaves 0. The chances stay at five and no ad is shown, so
    // the two ways to spin do not share a cost.
    DiamondManager::quantity = 5;
    Click(BonusSceneBuilder::kDiamondSpinButton);
    EXPECT_TRUE(Wheel().isRounding);
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
    EXPECT_EQ(Charges().GetCountChance(), 5);
    EXPECT_EQ(ad->shown, 0);
}

TEST_F(WheelTest, TheServerCanHideTheDiamondSpin) {
    Start();
    // Set before Open, because the check is on the button as the window first shows it.
    GameConfig::Ins->isActiveDiamondButtonLuckySpine = false;
    Open();
    EXPECT_FALSE(Shown(BonusSceneBuilder::kDiamondSpinButton));
    // The check above is an EXPECT, so this line puts the flag back even when that check fails.
    GameConfig::Ins->isActiveDiamondButtonLuckySpine = true;
}

}  // namespace
