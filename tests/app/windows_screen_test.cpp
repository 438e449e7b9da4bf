// The switchboard's windows in the desktop window: each HUD feature button opens its window, the
// window's close button shuts it, and the gold exchange window shows a picked amount and its
// cost over the HUD. With DROVALEN_SCREENSHOTS set to a folder, that picture is also written
// there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/coin_manager.h"
#include "core/main_scene.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "hud/gold_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/window_scene_builder.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

class WindowsScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour panel covers the bottom buttons
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   HudEvenetHandler::ins != nullptr;
        }));
    }
    void TearDown() override {
        shell.reset();
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    void RunFrames(int frames) { RunShellFrames(*shell, frames); }
    void Mouse(Uint32 type, engine::Vec2 at) { MouseShell(*shell, type, at); }
    void Click(const engine::GameObject& object) { ClickObject(*shell, object); }
    static engine::GameObject* Find(engine::GameObject& node, const std::string& name) {
        if (node.name == name) return &node;
        for (const auto& child : node.children())
            if (auto* found = Find(*child, name)) return found;
        return nullptr;
    }
    engine::GameObject* Find(const std::string& name) const {
        for (const auto& root : tw.world.roots())
            if (auto* found = Find(*root, name)) return found;
        return nullptr;
    }
    // The window's close button, clicked through the mouse.
    void CloseByItsButton(engine::GameObject& window) {
        engine::GameObject* close = Find(window, WindowSceneBuilder::kCloseButton);
        ASSERT_NE(close, nullptr) << window.name;
        Click(*close);
        RunFrames(2);
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

// The HUD's feature buttons and the window each one opens.
struct ButtonWindow {
    const char* button;
    engine::GameObject* HudEvenetHandler::*window;
};

const ButtonWindow kButtons[] = {
    {"ShopButton", &HudEvenetHandler::shopWindow},
    {"LuckySpinButton", &HudEvenetHandler::luckySpinWindow},
    {"QuestButton", &HudEvenetHandler::QuestWindows},
    {"TimeWarpButton", &HudEvenetHandler::BoostsWindow},
    {"SpeedXTwoButton", &HudEvenetHandler::speedXTwoWindow},
    {"TournamentButton", &HudEvenetHandler::tournamentWindow},
    {"CurrencyExchangeButton", &HudEvenetHandler::CurrencyExchangeWindow},
    {"CarExhibitionButton", &HudEvenetHandler::carExhibitionPage},
    {"DailyRewardsButton", &HudEvenetHandler::dailyRewardsWindow},
};

TEST_F(WindowsScreenTest, EachHudButtonOpensItsWindowAndItsCloseButtonShutsIt) {
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    int buttons = 0;
    for (const ButtonWindow& entry : kButtons) {
        SCOPED_TRACE(entry.button);
        engine::GameObject* button = Find(entry.button);
        if (button == nullptr) continue;  // a feature button this scene does not have
        ++buttons;
        // Revealed, as the tour does once the feature is unlocked (a row button by its slot).
        for (engine::GameObject* o = button; o != nullptr; o = o->parent()) o->setActive(true);
        RunFrames(1);
        Click(*button);
        RunFrames(2);
        engine::GameObject* window = hud.*entry.window;
        ASSERT_NE(window, nullptr);
        if (entry.window == &HudEvenetHandler::dailyRewardsWindow) {
            // A scene's first opening without a cached calendar closes again while its request
            // fills the cache; the next one shows it.
            EXPECT_FALSE(window->activeInHierarchy());
            Click(*button);
            RunFrames(2);
        }
        EXPECT_TRUE(window->activeInHierarchy());
        // The leaderboard's loading page covers it until the reply (here: the wait) ends.
        hud.CloseLoadingPage();
        RunFrames(1);
        CloseByItsButton(*window);
        EXPECT_FALSE(window->activeInHierarchy());
    }
    // The windows that other features open: each panel's own close button shuts it.
    using Field = engine::GameObject* HudEvenetHandler::*;
    for (Field field :
         {&HudEvenetHandler::MemberWindow, &HudEvenetHandler::userInfoWindow,
          &HudEvenetHandler::DiamondShopWindow, &HudEvenetHandler::freeDeliveryWindow,
          &HudEvenetHandler::nextVersionWindow, &HudEvenetHandler::forceMainSceneWindow}) {
        engine::GameObject* window = hud.*field;
        ASSERT_NE(window, nullptr);
        window->setActive(true);
        RunFrames(2);
        CloseByItsButton(*window);
        EXPECT_FALSE(window->activeInHierarchy()) << window->name;
    }
    RunFrames(2);
    EXPECT_TRUE(hud.IsUiDeactive());
    EXPECT_EQ(buttons, static_cast<int>(std::size(kButtons)));
}

TEST_F(WindowsScreenTest, TheExchangeWindowShowsThePickedAmountAndItsCostOverTheHud) {
    CoinManager::quantity = 123456;
    HudEvenetHandler& hud = *HudEvenetHandler::ins;
    hud.OpenCurrencyExchange();
    RunFrames(2);
    auto* gold = GoldHudManager::ins;
    ASSERT_NE(gold, nullptr);
    engine::GameObject* plus = Find(WindowSceneBuilder::kPlusButton);
    ASSERT_NE(plus, nullptr);
    for (int i = 0; i < 4; ++i) {
        Click(*plus);
        RunFrames(1);
    }
    EXPECT_EQ(gold->currentGold, 5);
    EXPECT_EQ(gold->coinNeededText->text, "50,000");
    EXPECT_EQ(gold->goldToExchangeText->text(), "5");
    EXPECT_TRUE(gold->ExchangeButton->interactable);

    // Held down, plus repeats until the mouse button goes up.
    const engine::Vec2 at = ScreenCentre(*plus);
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    ASSERT_TRUE(RunShellUntil(*shell, FramesFor(3), [&] { return gold->currentGold > 9; }));
    Mouse(SDL_MOUSEBUTTONUP, at);
    const double held = gold->currentGold;
    RunFrames(10);
    EXPECT_EQ(gold->currentGold, held);
    gold->SetMin();
    gold->AddOne(6);
    RunFrames(3);

    const Picture picture{shell->screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    const engine::Rect cost =
        gold->coinNeededText->gameObject().getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(picture.count(cost, {1.00f, 0.82f, 0.25f, 1}, 40), 20) << gold->coinNeededText->text;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string name = "windows_exchange_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(shell->screenCapture().savePng(picture.image, folder, name));
    KeepScreenshot(picture, "gold_exchange.png");
    std::filesystem::remove(folder / name);
}

}  // namespace
