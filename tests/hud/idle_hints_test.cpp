// Idle hints and the back key in the main scene, from a stored game without the tour: the tick
// count, what the hand suggests on which board, what hides or blocks a hint, and the exit window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "gameplay/race_path_limitation_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/exit_window_builder.h"
#include "hud/in_game_tutorial.h"
#include "tests/hud/tour_scene.h"
#include "tests/support/touch_driver.h"

namespace {

class IdleHintsTest : public TourSceneTest {
  protected:
    // The lot is JSON from slot number to car level: {"2":1,"5":1} puts level 1 cars on slots 2
    // and 5. Coins are set after the start, so they replace whatever the stored game loaded, and
    // the timer restarts last so that idle time counts from here.
    void StartIdle(const std::string& lot, double coins = 0) {
        StartGame({.level = 3, .lot = lot, .tourOn = false});
        ASSERT_NE(InGameTutorial::ins, nullptr);
        hints = InGameTutorial::ins;
        CoinManager::quantity = coins;
        hints->RestartTimer();
    }
    bool HandShown() const { return presenter->handObject->activeInHierarchy(); }
    engine::Vec2 HandAt() const {
        return presenter->handObject->getComponent<engine::RectTransform>()->screenPosition();
    }
    // Projects the slot through the main camera with the same call for each use, which is why
    // tests can compare the result with the hand's end points for exact equality.
    engine::Vec2 SlotOnScreen(int slot) {
        const engine::Vec3 world = ParkingLotManager::ins->GetParkingSlotByIndex(slot)->worldPosition();
        return engine::Camera::mainView(tw.world).worldToScreen(world).xy();
    }
    // Makes the race look full by moving the index to the sign count; no car is put on the track.
    // The count has to fit in eight bits.
    void FillRaceSeats() {
        auto* race = RacePathLimitationManager::ins;
        race->lastTurnedOnIndex = static_cast<std::uint8_t>(race->SignCount());
    }
    // Steps whole ticks of the hint loop.
    void Ticks(int n) { tw.step(n * InGameTutorial::kTickSeconds); }

    InGameTutorial* hints = nullptr;
};

TEST_F(IdleHintsTest, TheSearchRunsOnTheNinthIdleTickAndAgainNineTicksLater) {
    StartIdle(R"({"2":1,"5":1})");
    // Waits for a count of zero first, so that the eight ticks below start from a known point.
    ASSERT_TRUE(tw.runUntil(3, [&] { return hints->time == 0; }));
    Ticks(8);
    EXPECT_FALSE(hints->isActive);
    EXPECT_FALSE(HandShown());
    // The ninth tick may come anywhere within the next moments, so this polls instead of stepping
    // one exact tick.
    ASSERT_TRUE(tw.runUntil(1.5, [&] { return hints->isActive; }));
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(presenter->temp_1.xy(), SlotOnScreen(2));
    EXPECT_EQ(presenter->temp_2.xy(), SlotOnScreen(5));
    // The hand moves along the merge.
    const engine::Vec2 first = HandAt();
    tw.step(0.3);
    EXPECT_NE(HandAt(), first);

    // With the hand put away (no touch), the next search comes nine ticks after the first.
    presenter->DeactiveHand();
    // The test waits for this flag to turn true again, so it has to be cleared together with the
    // hand.
    hints->isActive = false;
    Ticks(8);
    EXPECT_FALSE(hints->isActive);
    ASSERT_TRUE(tw.runUntil(1.5, [&] { return hints->isActive; }));
}

TEST_F(IdleHintsTest, AHeldFingerKeepsTheCountAtZeroAndATouchHidesAShownHint) {
    StartIdle(R"({"1":2,"3":2})");
    TouchDriver touch(tw.world);
    touch.pressScreen({5, 500});
    // Twelve ticks are more than the nine a search needs, so a count that merely ran slower would
    // be caught too.
    Ticks(12);
    EXPECT_EQ(hints->time, 0);
    EXPECT_FALSE(hints->isActive);
    touch.release();

    ASSERT_TRUE(tw.runUntil(12, [&] { return hints->isActive; }));
    // A fresh press, not the earlier hold, must take the hint away, and sooner than a full idle
    // count would.
    touch.tapScreen({5, 500});
    ASSERT_TRUE(tw.runUntil(0.5, [&] { return !hints->isActive; }));
    EXPECT_FALSE(HandShown());
}

// One board position and the hint expected for it. Slots in racing and boxed must already hold a
// car from lot, because they only change the state of a car that is there.
struct Board {
    const char* name;
    std::string lot;          // empty: two cars of the highest level on slots 1 and 2
    std::vector<int> racing;  // slots whose car races
    std::vector<int> boxed;   // slots whose car is still in its box
    bool seatsFull;
    double coins;
    const char* hint;  // "merge a b", "race a", "buy" or "none"
};

class IdleHintBoardTest : public IdleHintsTest, public ::testing::WithParamInterface<Board> {};

// Turns the hint on screen into the text used in the table. The pointer is tested before the end
// points, since a buy hint does not depend on them. A start on slot 2 and an end on slot 5 gives
// "merge 2 5"; an end that lies on no slot is read as the race.
std::string Describe(const TourElementHandler& presenter, bool active, engine::World& world) {
    if (!active) return "none";
    if (presenter.pointerObject->activeSelf()) return "buy";
    const engine::Vec2 from = presenter.temp_1.xy();
    const engine::Vec2 to = presenter.temp_2.xy();
    // Slots count from 1, so 0 is free to mean that no slot lies at the point.
    auto slotAt = [&](engine::Vec2 point) {
        for (int slot = 1; slot <= ParkingLotManager::ins->GetParkingSlotCount(); ++slot) {
            const engine::Vec3 w = ParkingLotManager::ins->GetParkingSlotByIndex(slot)->worldPosition();
            if (engine::Camera::mainView(world).worldToScreen(w).xy() == point) return slot;
        }
        return 0;
    };
    const int a = slotAt(from);
    const int b = slotAt(to);
    if (b != 0) return "merge " + std::to_string(a) + " " + std::to_string(b);
    return "race " + std::to_string(a);
}

TEST_P(IdleHintBoardTest, TheFirstCandidateInSlotOrderIsSuggested) {
    const Board& board = GetParam();
    // The highest level is known only from the repository, so that board starts empty and gets its
    // two cars through the manager afterwards.
    StartIdle(board.lot.empty() ? "{}" : board.lot, board.coins);
    if (board.lot.empty())
        for (int slot : {1, 2})
            ParkingLotManager::ins->InstantiateAndAddToUsed(slot, CarRepository::carsLength);
    for (int slot : board.racing) ParkingLotManager::ins->AddUndraggableCar(slot, true);
    for (int slot : board.boxed) ParkingLotManager::ins->AddBoxCar(slot);
    if (board.seatsFull) FillRaceSeats();
    // Runs the search directly instead of waiting nine ticks, so the flag can be read at once.
    hints->CheckingTourAvailable();
    EXPECT_EQ(Describe(*presenter, hints->isActive, tw.world), board.hint);
}

// The search tries a merge, then a race, then a purchase. In LowestPairWins slots 2 and 5 win over
// 3 and 6 because slot 2 comes first, although its cars have the higher level. In
// RacingCarCountsAsEmpty the car on slot 1 is out, which leaves levels 2 and 1 without a pair; the
// seats are full and there are no coins, so nothing is suggested. In BoxCountsAsEmpty slot 1 loses
// its partner and is sent to race instead.
INSTANTIATE_TEST_SUITE_P(
    Boards, IdleHintBoardTest,
    ::testing::Values(
        Board{"LowestPairWins", R"({"2":3,"3":1,"5":3,"6":1})", {}, {}, false, 0, "merge 2 5"},
        Board{"HighestLevelNeverMerges", "", {}, {}, false, 0, "race 1"},
        Board{"RacingCarCountsAsEmpty", R"({"1":2,"3":2,"4":1})", {1}, {}, true, 0, "none"},
        Board{"BoxCountsAsEmpty", R"({"1":2,"3":2})", {}, {3}, false, 0, "race 1"},
        Board{"RaceNeedsAFreeSeat", R"({"2":1,"3":2})", {}, {}, false, 0, "race 2"},
        Board{"BuyWithFreeSlotAndCoins", R"({"2":1})", {}, {}, true, 1e12, "buy"},
        Board{"NoBuyWithoutCoins", R"({"2":1})", {}, {}, true, 0, "none"},
        Board{"NoBuyOnAFullLot", R"({"1":1,"2":2,"3":3,"4":4,"5":5,"6":6})", {}, {}, true, 1e12,
              "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleHintsTest, AnyWindowOrTourElementBlocksTheSearchAndTheBlackPageHidesAHint) {
    StartIdle(R"({"1":1,"2":1})");
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    // The lot holds a mergeable pair, so only the open window can keep the search from giving a
    // hint.
    hud.OpenExitWindow();
    hints->CheckingTourAvailable();
    EXPECT_FALSE(hints->isActive);
    hud.CloseExitWindow();

    presenter->buttonHandler->gameObject().setActive(true);  // a tour element is up
    hints->CheckingTourAvailable();
    EXPECT_FALSE(hints->isActive);
    presenter->buttonHandler->gameObject().setActive(false);

    hints->CheckingTourAvailable();
    ASSERT_TRUE(hints->isActive);
    engine::GameObject* black = tw.world.createObject("BlackPage", hud.comlateParent);
    hud.blackPage = black;
    // No search is called here: the running loop has to notice the page by itself and also set its
    // count back to zero.
    ASSERT_TRUE(tw.runUntil(1.5, [&] { return !hints->isActive; }));
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(hints->time, 0);
}

TEST_F(IdleHintsTest, TheResumeHidesAShownHint) {
    StartIdle(R"({"1":1,"2":1})");
    hints->CheckingTourAvailable();
    ASSERT_TRUE(HandShown());
    // Pause and resume run back to back with no frame between them, so the hint must be gone as
    // soon as the calls return.
    GameManager::ins->OnApplicationPause(true);
    GameManager::ins->OnApplicationPause(false);
    EXPECT_FALSE(hints->isActive);
    EXPECT_FALSE(HandShown());
}

class BackKeyTest : public IdleHintsTest {
  protected:
    // Two frames pass after the press before a caller looks at the result.
    void Back() {
        engine::Input::of(tw.world).pressBackKey();
        tw.stepFrames(2);
    }
    bool ExitShown() const { return Shown(ExitWindowBuilder::kExitWindow); }
    bool BoardOpen() const { return EventHandleManager::ins->activeMouse; }
};

TEST_F(BackKeyTest, EscapeOpensTheExitWindowOnceAndItsStayButtonClosesIt) {
    StartIdle(R"({"1":1})");
    ASSERT_TRUE(BoardOpen());
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_FALSE(BoardOpen());
    Back();  // the window covers the board: the key is not for it
    EXPECT_TRUE(ExitShown());
    EXPECT_FALSE(BoardOpen());

    auto* stay = tw.findByName(ExitWindowBuilder::kStayButton)->getComponent<engine::Button>();
    // Goes through the button rather than CloseExitWindow, so the button's wiring is tested as
    // well.
    TouchDriver(tw.world).clickButton(*stay);
    EXPECT_FALSE(ExitShown());
    EXPECT_TRUE(BoardOpen());
}

TEST_F(BackKeyTest, NothingHappensWhileAnotherWindowOrTheUpdateWindowIsUp) {
    StartIdle(R"({"1":1})");
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    hud.OpenUnlockTourItemPage();
    Back();
    EXPECT_FALSE(ExitShown());
    hud.CloseUnlockTourItemPage();

    // Created without a parent, so it lies outside the HUD's layers and can block the key only
    // through the field set below.
    engine::GameObject* update = tw.world.createObject("ForceUpdate");
    hud.forceUpdateWindow = update;
    Back();
    EXPECT_FALSE(ExitShown());
    // The field still points to the window, so it is the active state that blocks the key, not the
    // pointer being set.
    update->setActive(false);
    Back();
    EXPECT_TRUE(ExitShown());
}

TEST_F(BackKeyTest, TheExitButtonLeavesTheGame) {
    StartIdle(R"({"1":1})");
    Back();
    auto* exit = tw.findByName(ExitWindowBuilder::kExitButton)->getComponent<engine::Button>();
    TouchDriver(tw.world).clickButton(*exit);
    // Quitting is only a request recorded in the world, which lets the test read it and carry on.
    EXPECT_TRUE(tw.world.quitRequested());
}

}  // namespace
