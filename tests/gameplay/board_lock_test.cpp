// Every lock of the board has its opener: the page that asked for it. A table of the pages and
// windows that shut the board, each opened as the game opens it and closed as the player closes
// it; one frame after the last of them closes, the next drag merges.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/car_repository.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/merging_mechanism.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/car_progress_gui_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_hud_controller.h"
#include "hud/ui_page_priority_manager.h"
#include "hud/unlocked_car_hud_controller.h"
#include "tests/gameplay/drag_scene.h"

namespace {

bool Shown(const engine::GameObject* page) {
    return page != nullptr && page->activeInHierarchy();
}
bool UnlockedShown() {
    return Shown(GameHudManager::ins->unlockedCarHudController->page);
}
bool LevelUpShown() {
    return Shown(GameHudManager::ins->levelUpHudController->page);
}
bool BoardOpen() {
    return EventHandleManager::ins->activeMouse;
}

class BoardLockTest : public DragSceneTest {
  public:
    // The lot: a pair of level-2 cars on slots 1 and 2 for the merge that opens the pages, and a
    // pair of level-1 cars on slots 3 and 4 for the drag that shows the board answers.
    void BuildLot(int lastFreeCar, double xpMissing) {
        Build(R"({"1":2,"2":2,"3":1,"4":1})");
        CarRepository::SetLastFreeCar(lastFreeCar);
        LevelManager& levels = *LevelManager::ins;
        levels.currentXp = levels.currentLevel.xpNeededToNewLevel -
                           CarRepository::GetCarByIndex(2).xpEarning - xpMissing;
    }
    void MergeThePair() {
        DragSlotTo(1, Placement(2));
        ASSERT_TRUE(MergingMechanism::ins->isMergingInProgress);
    }
    // The player's next drag, the frame after the last page closed.
    void ExpectTheNextDragMerges() {
        tw.stepFrames(1);
        EXPECT_TRUE(BoardOpen());
        DragSlotTo(3, Placement(4));
        EXPECT_TRUE(MergingMechanism::ins->isMergingInProgress) << "the drag was refused";
    }
    // A stand-in window of the switchboard under the layer; shut until opened.
    engine::GameObject* Window(const char* name, engine::GameObject* layer) {
        return tw.world.createObject(name, layer, false);
    }
};

TEST_F(BoardLockTest, TheUnlockedCarPageOpensTheBoardWhenItCloses) {
    BuildLot(2, 100);
    MergeThePair();
    EXPECT_FALSE(BoardOpen()) << "the pair shakes before the page";
    ASSERT_TRUE(tw.runUntil(1, UnlockedShown));
    tw.step(3);  // the touch gate has had its turns
    EXPECT_FALSE(BoardOpen());
    HudEvenetHandler::ins->CloseUnlockCarPage();
    ExpectTheNextDragMerges();
}

TEST_F(BoardLockTest, TheLevelUpPageOpensTheBoardWhenItCloses) {
    BuildLot(5, 0);
    MergeThePair();
    EXPECT_TRUE(BoardOpen()) << "no page yet: the level-up page shuts the board when it comes";
    ASSERT_TRUE(tw.runUntil(1.5, LevelUpShown));
    tw.step(3);
    EXPECT_FALSE(BoardOpen());
    HudEvenetHandler::ins->CloseLevelUpPage();
    ExpectTheNextDragMerges();
}

// The level-up page waits behind the unlocked-car page; the board stays shut in between.
TEST_F(BoardLockTest, ALevelUpPageWaitingBehindTheUnlockedCarPageKeepsTheBoardShut) {
    BuildLot(2, 0);
    MergeThePair();
    ASSERT_TRUE(tw.runUntil(1, UnlockedShown));
    ASSERT_TRUE(tw.runUntil(1, [] { return UIPagePriorityManager::AnyLevelUpWaiting(); }));
    HudEvenetHandler::ins->CloseUnlockCarPage();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(BoardOpen()) << "frame " << frame << " after the first page";
        tw.stepFrames(1);
    }
    ASSERT_TRUE(tw.runUntil(0.5, LevelUpShown));
    EXPECT_FALSE(BoardOpen());
    HudEvenetHandler::ins->CloseLevelUpPage();
    ExpectTheNextDragMerges();
}

// The next-car bar after an unlock: the page's close runs its animated refresh through the new
// car, which ends on the new highest car's progress and the car after it.
TEST_F(BoardLockTest, TheNextCarBarShowsTheNewCarAfterTheUnlockedCarPage) {
    Build(R"({"1":1,"2":1})");
    CarRepository::SetLastFreeCar(1);
    DragSlotTo(1, Placement(2));
    ASSERT_TRUE(tw.runUntil(1, UnlockedShown));
    tw.step(1);
    HudEvenetHandler::ins->CloseUnlockCarPage();
    ASSERT_NE(CarProgressManager::ins->ProgressBar, nullptr);
    const auto& bar =
        *CarProgressManager::ins->ProgressBar->getComponent<CarProgressGuiController>();
    ASSERT_TRUE(tw.runUntil(5, [] { return !CarProgressManager::ins->inProcess; }));
    tw.step(1);  // the percent text follows half a second later
    EXPECT_EQ(bar.nextCarIndex->text, "Lv.3");
    EXPECT_EQ(bar.progressText->text, "50%");
    EXPECT_FLOAT_EQ(bar.carProgressBar->value(), 0.5f);
}

// A scene without the pages: the locks their merge took open again as soon as it is clear that
// no page comes: the unlock's at the new car, the level-up's when the page's turn comes.
TEST_F(BoardLockTest, ALockWhosePageIsMissingOpensTheBoardAtOnce) {
    BuildLot(2, 0);
    GameHudManager::ins->unlockedCarHudController = nullptr;
    GameHudManager::ins->levelUpHudController = nullptr;
    MergeThePair();
    EXPECT_FALSE(BoardOpen());
    ASSERT_TRUE(tw.runUntil(1, [] { return !MergingMechanism::ins->isMergingInProgress; }));
    EXPECT_TRUE(BoardOpen()) << "no unlocked-car page";
    const int level = LevelManager::ins->currentLevel.index;
    ASSERT_TRUE(tw.runUntil(1, [&] { return LevelManager::ins->currentLevel.index > level; }));
    tw.step(UIPagePriorityManager::kWaitStep);  // the level-up page's turn comes
    EXPECT_TRUE(BoardOpen()) << "no level-up page";
    ExpectTheNextDragMerges();
}

// The switchboard's windows that lock on open: each close, by its own rule, opens the board
// when it was the last window.
struct WindowCase {
    const char* name;
    std::function<void(HudEvenetHandler&, engine::GameObject*)> place;  // sets the window
    std::function<void(HudEvenetHandler&)> open;
    std::function<void(HudEvenetHandler&)> close;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowLockTest : public BoardLockTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowLockTest, TheWindowsCloseOpensTheBoard) {
    const WindowCase& c = GetParam();
    BuildLot(5, 100);
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    c.place(hud, Window(c.name, hud.comlateParent));
    c.open(hud);
    EXPECT_FALSE(BoardOpen());
    tw.step(3);
    EXPECT_FALSE(BoardOpen()) << "the touch gate leaves a shown window's lock";
    c.close(hud);
    ExpectTheNextDragMerges();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLockTest,
    ::testing::Values(
        WindowCase{"Shop", [](HudEvenetHandler& h, engine::GameObject* w) { h.shopWindow = w; },
                   [](HudEvenetHandler& h) { h.OpenShop(); },
                   [](HudEvenetHandler& h) { h.CloseShop(true); }},
        WindowCase{"BigSale",
                   [](HudEvenetHandler& h, engine::GameObject* w) { h.bigSaleWindow = w; },
                   [](HudEvenetHandler& h) { h.OpenBigSaleWindow(); },
                   [](HudEvenetHandler& h) { h.CloseBigSaleWindow(); }},
        WindowCase{"RateUs",
                   [](HudEvenetHandler& h, engine::GameObject* w) {
                       if (h.rateUsWindow == nullptr) h.rateUsWindow = w;
                   },
                   [](HudEvenetHandler& h) { h.OpenRateUsWindow(); },
                   [](HudEvenetHandler& h) { h.CloseRateUsWindow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
