/*
 * Runs the leaderboard in the real main scene against a fake server whose lists and rank answers
 * the tests decide. A list reaches the rows in two ways: opening the tournament window makes the
 * board load it from the server, while the fixture's Fill hands it straight to the fill routine
 * and leaves the load count alone. Rank answers come separately, when a test releases them, and
 * may change the HUD, the stored rank and the player's rank. Settings that the scene reads at its
 * start must be written before StartScene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/coin_manager.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/rank_manager.h"
#include "hud/single_rank_controller.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/prefs_scene.h"

namespace {

constexpr const char* kMe = "Driver_me0123456";

// An empty name or uuid is replaced, so Entry(3) is "Player 3" on "device-3". A nameless entry
// therefore has to be made by clearing user_name afterwards.
UserInfo Entry(int k, const std::string& uuid = "", const std::string& name = "") {
    return {"1000", name.empty() ? "Player " + std::to_string(k) : name,
            uuid.empty() ? "device-" + std::to_string(k) : uuid, "1", "Germany"};
}

// Entries are numbered from 1 but stored from 0, so rank 10 is list[9].
std::vector<UserInfo> List(int count) {
    std::vector<UserInfo> list;
    for (int k = 1; k <= count; ++k) list.push_back(Entry(k));
    return list;
}

// A node counts itself, so a leaf gives 1 and a parent of two leaves gives 3.
int CountObjects(const engine::GameObject& node) {
    int count = 1;
    for (const auto& child : node.children()) count += CountObjects(*child);
    return count;
}

// The main scene with a server that the test scripts.
class LeaderboardTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        UserManager::userName = kMe;
        // Spawned before any scene is loaded, so the scene's own requests already go to the fake.
        server = tw.spawn<FakeServerApi>("ServerApi", nullptr);
    }
    void TearDown() override {
        // The name is static and would otherwise reach later tests.
        UserManager::userName = UserManager::kNoName;
        PrefsSceneTest::TearDown();
    }
    void StartScene() {
        // A player who picked a flag: the flag gallery asks no location, so every rank request
        // is the leaderboard's own.
        UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, "280");
        UplayerPrefs::SetString(ENUM_prefsKeys::IsUserSetFlag, "TRUE");
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        // The scene is ready once the parking lot reports its cars loaded; the board is looked up
        // only after that.
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
        board = LeaderBoardHudManager::ins;
        ASSERT_NE(board, nullptr);
    }
    void Open() { HudEvenetHandler::ins->OpenTournamentWindow(); }
    void Close() { HudEvenetHandler::ins->CloseTournamentWindow(); }
    void Fill(std::vector<UserInfo> list) {
        server->rankList = std::move(list);
        // The parameter has been moved from by now, so the routine is given the list stored on the
        // server.
        board->StartRoutine(board->FillLeaderboard(*server->rankList));
    }
    // The index starts at 0, and at() throws if the row was never made.
    SingleRankController& Row(int k) {
        return *board->leaderboardItems.at(static_cast<std::size_t>(k))
                    ->getComponent<SingleRankController>();
    }
    // Rows left over from a longer list stay in leaderboardItems but are switched off, so the
    // vector's size alone does not tell how many are seen.
    int ShownRows() const {
        int shown = 0;
        for (const auto* row : board->leaderboardItems) shown += row->activeSelf() ? 1 : 0;
        return shown;
    }
    static std::string Hud() { return LeaderBoardHudManager::ins->HudRank->text; }
    static bool LoadingShown() { return HudEvenetHandler::ins->LoadingWindow->activeSelf(); }

    FakeServerApi* server = nullptr;
    LeaderBoardHudManager* board = nullptr;
};

TEST_F(LeaderboardTest, AHundredOthersShowNoYouAndTheKnownRank) {
    // Nobody in the list is the player, so this stored rank is the only source for the 42 shown
    // below.
    UplayerPrefs::SetInt(ENUM_prefsKeys::LeaderboardMyRank, 42);
    StartScene();
    server->rankList = List(100);
    Open();
    EXPECT_EQ(server->rankLoads, 1);
    ASSERT_EQ(board->leaderboardItems.size(), 100u);
    for (int k = 0; k < 100; ++k) EXPECT_FALSE(Row(k).isYou) << k;
    EXPECT_EQ(Row(0).txtUserName->text, "Player 1");
    EXPECT_EQ(Row(99).id->text, "100");
    EXPECT_EQ(Hud(), "42");
    EXPECT_EQ(board->RankWindowRankText->text, "42");
    EXPECT_TRUE(board->yourItem->activeSelf());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(board->leaderboardScrollView->activeSelf());
    EXPECT_FALSE(board->problemNetPage->activeSelf());
}

TEST_F(LeaderboardTest, TheOwnEntryNeedsTheDeviceIdAndTheNameAndIsColouredAsYours) {
    StartScene();
    const std::string device = ServerApi::DeviceUniqueIdentifier();
    auto list = List(12);
    // Right device but wrong name, so it must stay a stranger's row; list[9] has both and becomes
    // "You".
    list[4] = Entry(5, device, "Someone else");
    list[9] = Entry(10, device, kMe);
    list[9].avatar = "3";
    Fill(list);
    EXPECT_FALSE(Row(4).isYou);
    EXPECT_EQ(Row(4).txtUserName->text, "Someone else");
    ASSERT_TRUE(Row(9).isYou);
    EXPECT_EQ(Row(9).txtUserName->text, "You");
    EXPECT_EQ(RankManager::ins->playerRank, 10);
    EXPECT_EQ(Hud(), "10");
    EXPECT_EQ(server->avatars, std::vector<int>{1});  // the local picture 0 is avatar 1
    const engine::Color own{66 / 255.0f, 222 / 255.0f, 198 / 255.0f, 1};
    EXPECT_EQ(Row(9).topBackground->color, own);
    // Taken from a neighbouring row that is not the player's, as the reference for the uncoloured
    // state.
    const engine::Color templateCoin = Row(8).coinBackground->color;
    EXPECT_NE(Row(9).coinBackground->color, templateCoin);

    // Rank 10 is another player at the next fill: the row takes the template colours back.
    Fill(List(12));
    EXPECT_FALSE(Row(9).isYou);
    EXPECT_EQ(Row(9).coinBackground->color, templateCoin);
    // The background goes by rank, and 10 is even.
    const engine::Color even{1, 223 / 255.0f, 43 / 255.0f, 1};
    EXPECT_EQ(Row(9).topBackground->color, even);
}

TEST_F(LeaderboardTest, NamesAreCutToTheScenesLimitAndAnEmptyOneGetsADefault) {
    struct Case {
        std::string name;
        bool event;
        std::string shown;
    };
    // The limit is 14 characters in the main game and 12 in an event. A longer name keeps one
    // character fewer than the limit and gets two dots: 15 letters become 13 plus "..", and 13
    // letters in an event become 11 plus "..".
    const Case cases[] = {
        {"ABCDEFGHIJKLMNO", false, "ABCDEFGHIJKLM.."},
        {"ABCDEFGHIJKLMN", false, "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLM", true, "ABCDEFGHIJK.."},
        {"ABCDEFGHIJKL", true, "ABCDEFGHIJKL"},
        // Characters, not bytes: a cut never splits a letter.
        {"ÄÖÜäöüßÄÖÜäöüßÄ", false, "ÄÖÜäöüßÄÖÜäöü.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleRankController::ShownName(c.name, c.event), c.shown) << c.name;

    StartScene();
    const std::regex pattern("Driver_Xcf([0-8])GmD([0-8])ReV_([1-9][0-9]{2})");
    std::set<std::string> names;
    for (int k = 0; k < 200; ++k) {
        const std::string name = board->DefaultName();
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        names.insert(name);
    }
    // The pattern allows 9 * 9 * 900 = 72,900 names, so 200 draws rarely repeat; the bound only
    // catches a generator that is stuck or nearly so.
    EXPECT_GT(names.size(), 150u);
    // A nameless entry shows its default name cut to the main game's limit.
    auto list = List(3);
    list[1].user_name = "";
    Fill(list);
    const std::string shown = Row(1).txtUserName->text;
    EXPECT_EQ(shown.rfind("Driver_Xcf", 0), 0u) << shown;
    // A default name has 22 characters, so it is cut to 13 plus two dots.
    EXPECT_EQ(shown.size(), 15u);
}

TEST_F(LeaderboardTest, EventPrizesGoToTheirRanks) {
    StartScene();
    // The leading space must not count as an empty first prize: rank 1 gets 50, rank 2 gets 30 and
    // rank 3 gets 10.
    UplayerPrefs::SetString(ENUM_prefsKeys::prize, " 50 30 10");
    GameManager::enumRaceType = ENUM_raceType::space;
    Fill(List(4));
    EXPECT_EQ(Row(0).prizeText->text, "X 50");
    EXPECT_TRUE(Row(0).Diamond_prize->gameObject().activeSelf());
    EXPECT_EQ(Row(2).prizeText->text, "X 10");
    EXPECT_EQ(Row(3).prizeText->text, "");
    EXPECT_FALSE(Row(3).Diamond_prize->gameObject().activeSelf());
    // Medals for the first three only.
    EXPECT_TRUE(Row(2).medal->gameObject().activeSelf());
    EXPECT_FALSE(Row(3).medal->gameObject().activeSelf());
}

TEST_F(LeaderboardTest, ThePinnedRowShowsNoRankUntilTheServersRankAndIgnoresAFailedAnswer) {
    StartScene();
    EXPECT_EQ(RankManager::ins->playerRank, -1);
    Fill(List(5));
    EXPECT_EQ(board->youRank->text, "1753323");
    EXPECT_EQ(Hud(), "1753323");
    // A rank of 0 stands for a failed answer and must change neither the label nor the player's
    // rank.
    server->answerRanks("0");
    EXPECT_EQ(board->youRank->text, "1753323");
    EXPECT_EQ(RankManager::ins->playerRank, -1);

    // Set by hand to tell the two sources apart: the fill writes 7 into the pinned row, and the
    // later answer of 250 updates the stored rank, the HUD and playerRank but leaves that row at
    // 7.
    RankManager::ins->playerRank = 7;
    Fill(List(5));
    server->answerRanks("250");
    EXPECT_EQ(board->youRank->text, "7");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LeaderboardMyRank), 250);
    EXPECT_EQ(Hud(), "250");
    EXPECT_EQ(RankManager::ins->playerRank, 250);
}

TEST_F(LeaderboardTest, ListsLoadOncePerPeriodWhileTheyWorkAndAtEveryOpeningAfterAFailure) {
    StartScene();
    server->rankList = List(3);
    Open();
    EXPECT_EQ(server->rankLoads, 1);
    Close();
    // At 89 s the list is still fresh; the 2 s added below bring it to 91 s since the load, and
    // the next opening asks again.
    tw.step(89);
    Open();
    EXPECT_EQ(server->rankLoads, 1);
    EXPECT_FALSE(LoadingShown());  // the cached list is shown at once
    Close();
    tw.step(2);
    Open();
    EXPECT_EQ(server->rankLoads, 2);

    // A failure after a success keeps the list on screen and asks again at the next opening.
    Close();
    // An empty optional makes the fake's next load fail.
    server->rankList.reset();
    tw.step(91);
    Open();
    EXPECT_EQ(server->rankLoads, 3);
    EXPECT_TRUE(board->leaderboardScrollView->activeSelf());
    EXPECT_FALSE(board->problemNetPage->activeSelf());
    Close();
    // One frame is far less than the period, so only the failure can explain the second request.
    tw.stepFrames(1);
    Open();
    EXPECT_EQ(server->rankLoads, 4);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(LeaderboardTest, WithoutAGoodLoadInTheSceneTheErrorPageShows) {
    StartScene();
    // The server was given no list, so this first load fails and there is no earlier one to fall
    // back on.
    Open();
    EXPECT_EQ(server->rankLoads, 1);
    EXPECT_TRUE(board->problemNetPage->activeSelf());
    EXPECT_EQ(board->errorMessageText->text, "Please connect to internet and try again later!");
    EXPECT_FALSE(board->leaderboardScrollView->activeSelf());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Hud(), "1753323");
}

TEST_F(LeaderboardTest, RowsFollowTheListsLengthAndARefillMakesNoObjects) {
    StartScene();
    Open();
    Fill(List(10));
    ASSERT_EQ(board->leaderboardItems.size(), 10u);
    Fill(List(20));
    EXPECT_EQ(board->leaderboardItems.size(), 20u);
    EXPECT_EQ(ShownRows(), 20);
    // The 14 surplus rows are hidden, not removed, and the refill below has to take them up again.
    Fill(List(6));
    EXPECT_EQ(ShownRows(), 6);

    // Both counts are taken one frame after a fill, so they compare the same moment.
    tw.stepFrames(1);
    int before = 0;
    for (const auto& root : tw.world.roots()) before += CountObjects(*root);
    auto list = List(20);
    // A coin total that does not read shows as 0 and must not stop the rows after it, which the
    // check of row 19 confirms.
    list[3].total_coin_quantity = "abc";
    Fill(list);
    tw.stepFrames(1);
    int after = 0;
    for (const auto& root : tw.world.roots()) after += CountObjects(*root);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Row(3).coinQuantity->text, "0");
    EXPECT_EQ(Row(19).id->text, "20");
    EXPECT_FALSE(LoadingShown());
}

TEST_F(LeaderboardTest, AFourByThreeScreenMakesWideTallRowsAndTakesItsAnchors) {
    engine::Screen& screen = engine::Screen::of(tw.world);
    // Set before the scene starts, so that its screen adaptation already sees the 3:4 size.
    screen.width = 1440;
    screen.height = 1920;
    StartScene();
    Open();
    Fill(List(3));
    tw.stepFrames(1);
    const engine::Vec2 size = Row(2).rectTransform->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, 1715);
    EXPECT_FLOAT_EQ(size.y, 200);
    // The screen adaptation's anchors for 3:4.
    EXPECT_FLOAT_EQ(board->maxAnchor, 1.5f);
    EXPECT_FLOAT_EQ(board->scrollMaxAnchor, 1920 / 1.5f);
    EXPECT_FLOAT_EQ(board->scrollMinAnchor, 1920 / 14.0f);
}

TEST_F(LeaderboardTest, TheSceneAsksForTheRankFromLevelSevenAndShowsItWithoutStoringIt) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 7);
    StartScene();
    // The request is not part of the load itself; it follows within the next two seconds.
    EXPECT_TRUE(server->rankRequests.empty());
    ASSERT_TRUE(tw.runUntil(2, [this] { return !server->rankRequests.empty(); }));
    server->answerRanks("12");
    EXPECT_EQ(RankManager::ins->playerRank, 12);
    EXPECT_EQ(Hud(), "12");
    // Unlike an answer that comes after a fill, this one is shown but leaves the stored rank at
    // -1.
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::LeaderboardMyRank), -1);
}

TEST_F(LeaderboardTest, BelowLevelSevenTheSceneDoesNotAsk) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 6);
    StartScene();
    // Longer than the two seconds in which the level seven scene sends its request, so a late one
    // would be seen.
    tw.step(3);
    EXPECT_TRUE(server->rankRequests.empty());
}

// These readers are static and need no scene. Text is taken whole or not at all: "12x" gives 0,
// not 12, and so does "12 " with its trailing space. A negative amount and "1e999", which is too
// large for a double, also give 0.
TEST(LeaderboardReading, RanksCoinsAndPrizesThatDoNotReadCountAsNothing) {
    EXPECT_EQ(RankManager::ReadRank({{"rank", "250"}}), 250);
    EXPECT_EQ(RankManager::ReadRank({{"rank", "12x"}}), 0);
    EXPECT_EQ(RankManager::ReadRank({{"location", "N/A"}}), 0);
    EXPECT_DOUBLE_EQ(SingleRankController::ReadCoins("123456789012"), 123456789012.0);
    for (const char* bad : {"abc", "", "-5", "1e999", "12 "})
        EXPECT_DOUBLE_EQ(SingleRankController::ReadCoins(bad), 0) << bad;
}

}  // namespace
