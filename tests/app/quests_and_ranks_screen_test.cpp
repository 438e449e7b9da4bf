// The quest window and the tournament window in the desktop window: the quest rows with their
// bars and claim button, and the leaderboard filled from a scripted server. With
// DROVALEN_SCREENSHOTS set to a folder, the pictures are also written there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/car_repository.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/quest_gui_controller.h"
#include "hud/quest_item_controller.h"
#include "hud/single_rank_controller.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/test_world.h"

namespace {

// Starts the main scene from stored progress, opens the quest and tournament windows through the
// HUD's event handler, and checks both the objects behind them and the pixels they draw. The quest
// test relies on the stored car counts, while the tournament rows come from a list handed to a
// scripted server. Prefs, user name and server are all in place before the scene loads. The user
// name and the last free car are static state, so tear-down puts them back for the next test.
constexpr engine::Color kClaim{0.20f, 0.70f, 0.32f, 1};
// Written as fractions of 255 so that the picture check's rounding returns the same bytes: 198 /
// 255.0f is about 0.776 and comes back as 198.
constexpr engine::Color kOddRow{1, 198 / 255.0f, 43 / 255.0f, 1};
constexpr engine::Color kOwnRow{66 / 255.0f, 222 / 255.0f, 198 / 255.0f, 1};

class QuestsAndRanksScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UplayerPrefs::Configure(*tw.settings);
        // Cars up to level 5 unlocked, 25 of each made: the shipped first quests are claimable.
        UplayerPrefs::SetInt(ENUM_prefsKeys::LastFreeCar, 5);
        UplayerPrefs::SetString(ENUM_prefsKeys::carCount,
                                "[0,25,25,25,25,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
        UplayerPrefs::SetInt(ENUM_prefsKeys::Drovalen, 3);
        // The tournament test copies this name into its own leaderboard entry.
        UserManager::userName = "Driver_desk00000";
        server = tw.spawn<FakeServerApi>("ServerApi", nullptr);
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        // A fatal failure here skips the test body but still runs TearDown, so the tests can use
        // HudEvenetHandler::ins without a null check.
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   HudEvenetHandler::ins != nullptr;
        }));
    }
    void TearDown() override {
        shell.reset();
        // Without these resets the next test in the process would inherit level 5 and this
        // driver's name. The prefs configuration is dropped last, after the setter has run.
        CarRepository::SetLastFreeCar(1);
        UserManager::userName = UserManager::kNoName;
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    void RunFrames(int frames) { RunShellFrames(*shell, frames); }
    // Captures the window, keeps a copy in the temporary folder for the run, and writes it where
    // the variable says.
    Picture Capture(const std::string& name) {
        Picture picture{shell->screenCapture().capture()};
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        // The process id keeps test processes running side by side off each other's file, as in
        // quests_window_4321.png. The file is removed straight after saving, so this step only
        // proves that savePng works.
        const std::string file = name + "_" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(shell->screenCapture().savePng(picture.image, folder, file));
        std::filesystem::remove(folder / file);
        KeepScreenshot(picture, name + ".png");
        return picture;
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
    FakeServerApi* server = nullptr;
};

TEST_F(QuestsAndRanksScreenTest, TheQuestWindowShowsRowsWithBarsAndAClaimButton) {
    HudEvenetHandler::ins->OpenQuestWindow();
    RunFrames(4);
    QuestGuiController& gui = *QuestGuiController::ins;
    // Fatal, since child(0) is read next.
    ASSERT_GT(gui.achievementsQuestContent->childCount(), 1);
    const auto* first = gui.achievementsQuestContent->child(0)->getComponent<QuestItemController>();
    ASSERT_NE(first, nullptr);
    // The claim button must be active before its pixels are counted, so a quest that is not
    // claimable fails here and not as a missing colour.
    ASSERT_TRUE(first->claimButton->activeInHierarchy());
    const Picture picture = Capture("quests_window");
    ASSERT_FALSE(picture.empty());
    EXPECT_GT(picture.count(ScreenRectOf(*first->claimButton), kClaim, 30), 100);
    EXPECT_GT(picture.distinctColors(), 8);
}

TEST_F(QuestsAndRanksScreenTest, TheTournamentWindowIsFilledFromTheServer) {
    std::vector<UserInfo> list;
    // Scores fall by 1000 per entry, from 4999000 for k = 1 to 4970000 for k = 30, so the list is
    // already in rank order.
    for (int k = 1; k <= 30; ++k)
        list.push_back({std::to_string(5000000 - k * 1000), "Racer " + std::to_string(k),
                        "device-" + std::to_string(k), "1", "Germany"});
    // Index 2 is the third place. Giving it this device's identifier makes it the player's own
    // entry, which is why the rank text below must read 3.
    list[2].uuid = ServerApi::DeviceUniqueIdentifier();
    list[2].user_name = UserManager::userName;
    // Assigned before the window opens so that the list is there when the window asks for it.
    server->rankList = list;
    HudEvenetHandler::ins->OpenTournamentWindow();
    RunFrames(4);
    LeaderBoardHudManager& board = *LeaderBoardHudManager::ins;
    // Guards the reads of items 0 and 2 below.
    ASSERT_EQ(board.leaderboardItems.size(), 30u);
    EXPECT_EQ(board.HudRank->text, "3");
    const Picture picture = Capture("leaderboard_window");
    ASSERT_FALSE(picture.empty());
    const auto* top = board.leaderboardItems[0]->getComponent<SingleRankController>();
    EXPECT_GT(picture.count(ScreenRectOf(top->topBackground->gameObject()), kOddRow, 12), 200);
    // Third place is an odd rank like the first, yet it must show the own-row colour: the player's
    // highlight wins over the row colour. The two colours differ by 189 in red, so a tolerance of
    // 12 cannot confuse them.
    const auto* own = board.leaderboardItems[2]->getComponent<SingleRankController>();
    EXPECT_GT(picture.count(ScreenRectOf(own->topBackground->gameObject()), kOwnRow, 12), 200);
}

}  // namespace
