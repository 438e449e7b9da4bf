// The helicopter bonus in the whole main scene past the tour: the 60 s cycle, the tap, the window
// and its three claims, the tour's skipped steps, one countdown at a time; the event game's
// helicopter; the rotor and the tablet flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/bonus_scene_builder.h"
#include "boosters/change_blade_script.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/helicopter_flight.h"
#include "boosters/helicopter_sound.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/parents_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "gameplay/box_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/sound_manager.h"
#include "hud/tutorial_manager.h"
#include "tests/boosters/bonus_scene.h"

namespace {

constexpr int kPastTheTour = 43;

std::vector<UfoController*> Helicopters(engine::World& world) {
    std::vector<UfoController*> found;
    for (const auto& root : world.roots())
        for (UfoController* heli : root->getComponentsInChildren<UfoController>(true))
            if (!heli->gameObject().isDestroyed()) found.push_back(heli);
    return found;
}

class HelicopterTest : public BonusSceneTest {
  protected:
    void StartAt(int tourStep) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, tourStep);
        Start();
        start = tw.world.time().time;
        UfoManager::ins->draw = [this] { return nextDraw; };
    }
    double Since() const { return tw.world.time().time - start; }
    bool Flying() { return !Helicopters(tw.world).empty(); }
    UfoController& Heli() { return *Helicopters(tw.world).front(); }
    // Steps until a helicopter flies; the game seconds that took, or -1 after `limit` seconds.
    double NextHelicopter(double limit = 70) {
        const double from = tw.world.time().time;
        if (!tw.runUntil(limit, [this] { return Flying(); })) return -1;
        return tw.world.time().time - from;
    }
    static bool WindowOpen() { return UfoGuiManager::ins != nullptr; }
    void TapHelicopter() {
        touch.tap(Heli().gameObject());
        tw.stepFrames(1);
    }
    static std::string BonusText() { return UfoGuiManager::ins->bonusText->text; }
    static std::string BroochText() { return UfoGuiManager::ins->broochText->text; }
    static EarningBoosterManager& Earnings() { return *EarningBoosterManager::ins; }

    double start = 0;
    int nextDraw = 1;
};

TEST_F(HelicopterTest, AnUntouchedHelicopterCrossesTheBoardAndTheNextComesAMinuteLater) {
    StartAt(kPastTheTour);
    const double first = NextHelicopter();
    EXPECT_NEAR(first, 61, 0.5) << "armed 1 s after the start, due 60 s later";
    UfoController& heli = Heli();
    EXPECT_EQ(heli.gameObject().parent(), ParentsRepository::ins->map);
    EXPECT_TRUE(heli.animator->isInState(HelicopterFlight::kFly));
    const float enteredAt = heli.gameObject().worldPosition().x;
    tw.step(4);
    EXPECT_GT(Heli().gameObject().worldPosition().x, enteredAt + 4) << "it flies across";
    ASSERT_TRUE(tw.runUntil(6, [this] { return !Flying(); }));
    EXPECT_NEAR(Since(), first + 8, 0.5);
    EXPECT_TRUE(UfoManager::ins->TimerRunning()) << "an unclaimed flight re-arms at its end";
    EXPECT_NEAR(NextHelicopter(), 60, 0.5);
}

TEST_F(HelicopterTest, ATapOnFiveFoldEarningsAndAnAdGiveTwoMinutesAndTheNextHelicopterAMinuteLater) {
    StartAt(kPastTheTour);
    ASSERT_GT(NextHelicopter(), 0);
    nextDraw = 5;
    TapHelicopter();
    EXPECT_FALSE(Flying());
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(UfoManager::ins->luckyBonus, ENUM_luckyBonus::_earning5x);
    EXPECT_EQ(UfoManager::ins->GetUfoPageCounter(), 1);
    EXPECT_EQ(BonusText(), "Earning x5coin for 60seconds!");
    EXPECT_EQ(BroochText(), "EARNINGS X5");
    EXPECT_TRUE(UfoGuiManager::ins->bonusImage[1]->activeSelf());
    EXPECT_FALSE(UfoGuiManager::ins->bonusImage[0]->activeSelf());
    EXPECT_FALSE(UfoGuiManager::ins->freeButton->gameObject().activeSelf()) << "free only in the tour";
    EXPECT_FALSE(UfoManager::ins->TimerRunning()) << "no countdown while the window is open";
    tw.step(70);
    EXPECT_FALSE(Flying());

    Click(BonusSceneBuilder::kVideoButton);
    EXPECT_EQ(AdEvents(UfoManager::kAdEvent, "True"), 1);
    tw.stepFrames(1);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Earnings().remainingTime, 120);
    EXPECT_EQ(Earnings().getBy, ENUM_RewardItems::byHelicopter);
    EXPECT_FALSE(Earnings().getEarningx5) << "its label played as the window closed";
    EXPECT_NEAR(NextHelicopter(), 60, 0.5);
}

TEST_F(HelicopterTest, EarningsOnARunningBoosterAreCappedAndKeepItsSource) {
    StartAt(kPastTheTour);
    Earnings().BoostByLuckySpin(1150, ENUM_RewardItems::bySpine, true);
    ASSERT_GT(NextHelicopter(), 0);
    nextDraw = 1;
    TapHelicopter();
    Click(BonusSceneBuilder::kVideoButton);
    EXPECT_EQ(Earnings().remainingTime, EarningBoosterManager::kMaxSeconds);
    EXPECT_EQ(Earnings().getBy, ENUM_RewardItems::bySpine);
}

TEST_F(HelicopterTest, AFailedAdLeavesTheWindowWithTheSameBonus) {
    StartAt(kPastTheTour);
    ASSERT_GT(NextHelicopter(), 0);
    nextDraw = 9;
    TapHelicopter();
    ad->succeed = false;
    Click(BonusSceneBuilder::kVideoButton);
    EXPECT_EQ(AdEvents(UfoManager::kAdEvent, "False"), 1);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(UfoManager::ins->luckyBonus, ENUM_luckyBonus::_x4Cars);
    EXPECT_EQ(BonusText(), "Golden Box!");
    EXPECT_EQ(BroochText(), "X4");
    EXPECT_TRUE(BoxManager::ins->bonusBoxQueue.empty());
}

TEST_F(HelicopterTest, DiamondsBuyTheBoxesIntoTheQueueOfAFullLotAndTooFewOpenTheShop) {
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot, R"({"1":1,"2":1,"3":1,"4":1})");
    StartAt(kPastTheTour);
    ASSERT_GT(NextHelicopter(), 0);
    nextDraw = 6;
    TapHelicopter();
    DiamondManager::quantity = 2;
    Click(BonusSceneBuilder::kDiamondButton);
    EXPECT_TRUE(HudEvenetHandler::ins->DiamondShopWindow->activeSelf());
    EXPECT_TRUE(WindowOpen()) << "the helicopter window stays under the shop";
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 2);
    HudEvenetHandler::ins->CloseDiamondShop(false);

    DiamondManager::quantity = 3;
    Click(BonusSceneBuilder::kDiamondButton);
    tw.stepFrames(1);
    EXPECT_FALSE(WindowOpen());
    EXPECT_DOUBLE_EQ(DiamondManager::quantity, 0);
    const auto& queue = BoxManager::ins->bonusBoxQueue;
    ASSERT_EQ(queue.size(), 4u);
    for (const auto& box : queue) {
        EXPECT_EQ(box.boxMode, ENUM_boxMode::_bonusBox);
        EXPECT_EQ(box.carIndex, BoxManager::GiftLevel());
    }
    EXPECT_TRUE(UfoManager::ins->TimerRunning());
}

TEST_F(HelicopterTest, TheBoxesBringTheGiftLevelAndFromCarSixThreeLevelsMore) {
    StartAt(kPastTheTour);
    CarRepository::SetLastFreeCar(5);
    EXPECT_EQ(UfoManager::BoxLevel(), 0) << "0: the box routine takes the gift level";
    CarRepository::SetLastFreeCar(6);
    EXPECT_EQ(UfoManager::BoxLevel(), CarRepository::GetGift().gift + 3);
}

TEST_F(HelicopterTest, ClosingTheWindowWithoutAClaimBringsTheNextAMinuteAfterTheClose) {
    StartAt(kPastTheTour);
    ASSERT_GT(NextHelicopter(), 0);
    TapHelicopter();
    tw.step(20);
    Click(BonusSceneBuilder::kCloseButton);
    tw.stepFrames(1);
    ASSERT_FALSE(WindowOpen());
    EXPECT_NEAR(NextHelicopter(), 60, 0.5);
    EXPECT_EQ(ad->shown, 0);
}

TEST_F(HelicopterTest, AtTourStepTwentyTwoADueHelicopterIsSkippedAndRearmed) {
    StartAt(kPastTheTour);
    tw.step(30);
    TutorialManager::ins->SetCurrentTutorial(22);
    tw.step(32);  // past the due time
    EXPECT_FALSE(Flying());
    EXPECT_TRUE(UfoManager::ins->TimerRunning());
    TutorialManager::ins->SetCurrentTutorial(kPastTheTour);
    EXPECT_NEAR(NextHelicopter(), 60 - 1, 1);
}

// A start at tour step 20 arms a countdown after 1 s; the tour's own helicopter, claimed, arms
// it again. One countdown: the next helicopter comes 60 s after the claim, and only that one.
TEST_F(HelicopterTest, AStartAtTheTourStepAndTheToursClaimBringOneHelicopterACycle) {
    StartAt(20);
    tw.step(2);
    ASSERT_TRUE(UfoManager::ins->TimerRunning());
    tw.step(8);
    UfoManager::ins->StartGenerateHelicopter();
    tw.stepFrames(1);
    ASSERT_TRUE(Heli().IsFirstTime());
    TapHelicopter();
    ASSERT_TRUE(WindowOpen());
    UfoManager::ins->FreeButton();
    tw.stepFrames(1);
    engine::Log::clear();
    EXPECT_NEAR(NextHelicopter(), 60, 0.5);
    tw.step(20);
    int made = 0;
    for (const std::string& line : engine::Log::lines())
        if (line.find("Instantiating Helli with firstTime = False") != std::string::npos) ++made;
    EXPECT_EQ(made, 1);
}

TEST_F(HelicopterTest, TheRotorTurnsOneFrameAtATimeAndTheSoundFollowsTheSwitch) {
    SoundManager::muteSoundFx = false;
    StartAt(kPastTheTour);
    ASSERT_GT(NextHelicopter(), 0);
    tw.stepFrames(1);  // the rotor takes its frames as it starts
    auto* rotor = Heli().gameObject().getComponentInChildren<ChangeBladeScript>();
    ASSERT_NE(rotor, nullptr);
    ASSERT_EQ(rotor->blades.size(), 4u);
    const auto shown = [rotor] {
        int count = 0;
        for (auto* blade : rotor->blades) count += blade->activeSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 1);
    const int before = rotor->curIndex;
    tw.stepFrames(1);
    EXPECT_EQ(rotor->curIndex, (before + 1) % 4) << "a frame is longer than the 0.01 s interval";
    EXPECT_EQ(shown(), 1);

    ASSERT_NE(HelicopterSound::ins, nullptr);
    EXPECT_TRUE(HelicopterSound::ins->playing);
    SoundManager::muteSoundFx = true;
    HelicopterSound::ins->OnChangeSoundState();
    EXPECT_FALSE(HelicopterSound::ins->playing);
}

TEST_F(HelicopterTest, OnATabletLikeScreenTheHelicopterFliesTheWiderPath) {
    StartAt(kPastTheTour);
    engine::Screen::of(tw.world).width = 768;
    engine::Screen::of(tw.world).height = 1024;
    ASSERT_GT(NextHelicopter(), 0);
    EXPECT_LT(Heli().gameObject().worldPosition().x, -8);
}

// With the tour switched on, the cycle waits for the tour's helicopter step.
TEST_F(HelicopterTest, BeforeTheToursHelicopterStepNoCountdownRuns) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::CurrentTutorialState, 19);
    ad = tw.spawn<ChosenAd>("Ads", nullptr);
    MainScene::registerIn(tw.world.scenes());
    tw.world.scenes().loadScene(MainScene::kName);
    DevelopmentManager::ins->ActivateTutorial = true;
    tw.step(2);
    EXPECT_FALSE(UfoManager::ins->TimerRunning());
    tw.step(70);
    EXPECT_FALSE(Flying());
}

// The event game: the cycle runs from the start and its helicopters fly under the event parent.
TEST(EventHelicopter, TheFirstComesAfterSixtyOneSecondsUnderTheEventParent) {
    TestWorld tw;
    UplayerPrefs::Configure(*tw.settings);
    GameManager::enumRaceType = ENUM_raceType::space;
    tw.world.holdWake();
    auto* parents = tw.spawn<ParentsRepository>("Parents", nullptr);
    parents->Ufo = tw.world.createObject("Ufo");
    parents->map = tw.world.createObject("map");
    BonusSceneBuilder::Build(tw.world);
    tw.world.releaseWake();
    UfoManager::ins->StartGenerateHelicopter();
    EXPECT_TRUE(Helicopters(tw.world).empty()) << "the tour's helicopter is the main game's";
    EXPECT_FALSE(tw.runUntil(60.9, [&] { return !Helicopters(tw.world).empty(); }));
    ASSERT_TRUE(tw.runUntil(0.5, [&] { return !Helicopters(tw.world).empty(); }));
    EXPECT_EQ(Helicopters(tw.world).front()->gameObject().parent(), parents->Ufo);
    GameManager::enumRaceType = ENUM_raceType::central;
    UplayerPrefs::Layer().ForgetConfiguration();
}

}  // namespace

namespace {

// The window variant with the big diamond offer (a test template: the shipped window has none).
TEST(HelicopterOfferWindow, ScalesItsOfferPartsToTheScreenAndAsksTheStoreForTheOffer) {
    TestWorld tw;
    engine::Screen::of(tw.world).width = 1080;
    engine::Screen::of(tw.world).height = 2160;  // 2.0: s = (2.0 - 1.65) / 10 + 1
    tw.world.holdWake();
    engine::GameObject* window = tw.world.createObject("UfoWindow");
    auto* gui = window->addComponent<UfoGuiManager>();
    for (int i = 0; i < 4; ++i) tw.world.createObject("Part" + std::to_string(i), window);
    gui->vsOffer = true;
    gui->offerDiamondText = tw.spawn<engine::Text>("Diamonds", nullptr);
    gui->offerPriceText = tw.spawn<engine::Text>("Price", nullptr);
    tw.world.releaseWake();
    tw.stepFrames(1);
    const auto& parts = window->children();
    EXPECT_FLOAT_EQ(parts[0]->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(parts[2]->transform.localScale.x, 1.035f);
    EXPECT_FLOAT_EQ(parts[3]->transform.localScale.y, 1.035f);
    EXPECT_FLOAT_EQ(parts[3]->transform.localScale.z, 1);
    EXPECT_EQ(gui->offerDiamondText->text, "0");
    EXPECT_EQ(gui->offerPriceText->text, ", 0");
    gui->OfferButton();
    EXPECT_TRUE(engine::Log::contains("StoreManager::GetSpecialOffer not built yet"));
}

}  // namespace
