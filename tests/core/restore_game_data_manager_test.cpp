// The restore page and the server copy: what a restore writes, uploads and shows, against a
// scripted server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_json.h"
#include "core/game_data_json_handler.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "core/restore_game_data_manager.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text.h"
#include "hud/career_hud_manager.h"
#include "hud/career_page_builder.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/restore_page_builder.h"
#include "hud/tutorial_manager.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/prefs_scene.h"

namespace {

using K = ENUM_prefsKeys;

// A small game scene: the store, the level, the game manager, the HUD with its loading page and
// message panel, the restore page and its manager; the scripted server survives reloads.
class RestoreTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        RestoreGameDataManager::isRestoredGame = false;
        tw.world.scenes().registerScene("restoreScene", 1, [this](engine::World& w) { Build(w); });
    }
    void TearDown() override {
        RestoreGameDataManager::isRestoredGame = false;
        PrefsSceneTest::TearDown();
    }

    // Back to a new installation with no scene and no server, for the next case of a table.
    void Reset() {
        if (server != nullptr) tw.world.destroy(&server->gameObject());
        server = nullptr;
        tw.stepFrames(1);
        UplayerPrefs::DeleteAll();
        RestoreGameDataManager::isRestoredGame = false;
        builds = 0;
    }

    void Start(bool withServer = true) {
        withServer_ = withServer;
        tw.world.scenes().loadScene("restoreScene");
        tw.stepFrames(2);
    }

    void Build(engine::World& w) {
        ++builds;
        if (withServer_ && ServerApi::ins == nullptr)
            server = w.createObject("Server")->addComponent<FakeServerApi>();
        engine::GameObject* core = w.createObject("Core");
        core->addComponent<UplayerPrefs>();
        core->addComponent<LevelRepository>();
        core->addComponent<LevelManager>();
        core->addComponent<TutorialRepository>();
        auto* tour = core->addComponent<TutorialManager>();
        // Hidden until the tour's start-up check shows it, as the tour's builder makes it.
        tour->bottomPanel = w.createObject("BottomPanel", nullptr, false);
        w.createObject("GameManager")->addComponent<GameManager>();
        w.createObject("RestoreGameDataManager")->addComponent<RestoreGameDataManager>();
        HudSceneBuilder::Build(w);
        RestorePageBuilder::Build(w);
        CareerPageBuilder::Build(w);
    }

    // The restore button sits on the career page's settings tab.
    void ClickRestore() {
        ASSERT_NE(HudEvenetHandler::ins, nullptr);
        HudEvenetHandler::ins->OpenUserInfoWindow();
        tw.stepFrames(1);
        ASSERT_NE(CareerHudManager::ins, nullptr);
        CareerHudManager::ins->OpenSetting();
        Click(RestorePageBuilder::kRestoreButton);
    }
    void Click(const char* name) {
        engine::GameObject* object = tw.findByName(name, true);
        ASSERT_NE(object, nullptr) << name;
        object->getComponent<engine::Button>()->click();
        tw.stepFrames(1);
    }

    // The message panel's text while it is up; empty otherwise.
    std::string Message() const {
        const GameHudController* bar = GameHudController::ins;
        if (bar == nullptr || !bar->warningMsg->activeSelf()) return {};
        return bar->messageText->text;
    }
    bool LoadingShown() const { return HudEvenetHandler::ins->LoadingWindow->activeSelf(); }
    bool PageShown() const { return HudEvenetHandler::ins->RestoreDataPage->activeSelf(); }
    bool BottomPanelShown() const { return TutorialManager::ins->bottomPanel->activeSelf(); }

    // The local game this device holds before any restore.
    static void PlayLocalGame() {
        UplayerPrefs::SetInt(K::currentLevelIndex, 3);
        UplayerPrefs::SetString(K::coinQuantity, "900");
        UplayerPrefs::SetString(K::userName, "Driver_local");
    }
    // A record another device uploaded.
    static std::string OtherDevicesRecord() {
        GameDataJson record;
        record.SetInt(K::currentLevelIndex, 12);
        record.SetText(K::coinQuantity, "4500000");
        record.SetText(K::DiamondQuantity, "77");
        record.SetText(K::userName, "Driver_other");
        record.SetText(K::CarsInTheParkingLot, R"({"0":9,"1":9})");
        record.SetInt(K::LastFreeCar, 10);
        return record.ToJson();
    }
    // Opens the restore page as the player does, with the server holding a copy.
    void OpenRestorePage() {
        server->existData = true;
        ClickRestore();
        ASSERT_TRUE(PageShown());
    }

    bool withServer_ = true;
    int builds = 0;
    FakeServerApi* server = nullptr;
};

TEST_F(RestoreTest, WithoutAServerCopyThePlayerIsToldSoForTwoSeconds) {
    for (const bool withServer : {true, false}) {
        SCOPED_TRACE(withServer ? "a server without a copy" : "no server client");
        Reset();
        Start(withServer);
        if (server != nullptr) server->existData = false;
        ClickRestore();
        EXPECT_EQ(Message(), RestoreGameDataManager::kNoSavedData);
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(PageShown());
        tw.step(1.9);
        EXPECT_EQ(Message(), RestoreGameDataManager::kNoSavedData);
        tw.step(0.2);
        EXPECT_EQ(Message(), "");
    }
}

TEST_F(RestoreTest, ACopyOnTheServerOpensThePageWithItsThreeButtons) {
    Start();
    OpenRestorePage();
    EXPECT_FALSE(LoadingShown());
    for (const char* name :
         {RestorePageBuilder::kTakeServerCopyButton, RestorePageBuilder::kKeepLocalButton,
          RestorePageBuilder::kContinueButton}) {
        const engine::GameObject* button = tw.findByName(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->activeInHierarchy()) << name;
    }
    Click(RestorePageBuilder::kContinueButton);
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(RestoreGameDataManager::ins->isOpen);
    EXPECT_TRUE(server->uploads.empty());
}

TEST_F(RestoreTest, AMissingServerCopyTiesTheInstallationAndUploadsTheLocalGame) {
    PlayLocalGame();
    Start();
    OpenRestorePage();
    server->gameInfoStatus = 404;
    TutorialManager::ins->SetBottomPanelActive(true);
    Click(RestorePageBuilder::kTakeServerCopyButton);
    EXPECT_TRUE(RestoreGameDataManager::isRestoredGame);
    EXPECT_FALSE(BottomPanelShown());
    EXPECT_EQ(UplayerPrefs::GetInt(K::RestoredData), 1);
    ASSERT_EQ(server->uploads.size(), 1u);
    EXPECT_EQ(server->uploads[0], GameDataJsonHandler::JsonToString());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(PageShown());
    EXPECT_EQ(builds, 1);
}

// The server copy is written, then uploaded back (so the tie carries it, not the local game),
// then the game restarts on it; the later start-up uploads carry it too.
TEST_F(RestoreTest, AGoodServerCopyReplacesTheLocalGameAndTheGameRestarts) {
    PlayLocalGame();
    Start();
    const std::string copy = OtherDevicesRecord();
    server->serverCopy = copy;
    OpenRestorePage();
    server->gameInfoStatus = 200;
    Click(RestorePageBuilder::kTakeServerCopyButton);
    tw.stepFrames(2);  // the restarted scene starts and loads

    EXPECT_EQ(builds, 2);
    EXPECT_EQ(GameDataJsonHandler::JsonToString(), copy);
    EXPECT_EQ(UplayerPrefs::GetString(K::userName), "Driver_other");
    EXPECT_EQ(UplayerPrefs::GetInt(K::RestoredData), 1);
    ASSERT_EQ(server->uploads.size(), 1u);
    EXPECT_EQ(server->uploads[0], copy);
    EXPECT_EQ(server->serverCopy, copy);
    EXPECT_TRUE(RestoreGameDataManager::isRestoredGame);
    EXPECT_FALSE(BottomPanelShown());
    EXPECT_EQ(LevelManager::ins->currentLevel.index, 12);

    // The restarted scene's start-up upload, 2 s after the bootstrap reports the tie.
    ASSERT_TRUE(RestoreGameDataManager::ins->isNotFirst);
    ASSERT_TRUE(server->userNameCallback);
    server->userNameCallback(true);
    tw.step(2.1);
    ASSERT_EQ(server->uploads.size(), 2u);
    EXPECT_EQ(server->uploads[1], copy);
}

// A server copy that does not read is refused whole: nothing of it reaches the store, nothing is
// uploaded over it, and the game goes on as it was.
TEST_F(RestoreTest, ABadServerCopyChangesNeitherTheStoreNorTheServer) {
    nlohmann::ordered_json missing = nlohmann::ordered_json::parse(OtherDevicesRecord());
    missing.erase("GoldQuantity");
    nlohmann::ordered_json intAsText = nlohmann::ordered_json::parse(OtherDevicesRecord());
    intAsText["currentLevelIndex"] = "12";
    const std::vector<std::pair<const char*, std::string>> copies = {
        {"a member missing", missing.dump()},
        {"an int as text", intAsText.dump()},
        {"not JSON", OtherDevicesRecord().substr(0, 200)},
    };
    for (const auto& [what, copy] : copies) {
        SCOPED_TRACE(what);
        Reset();
        PlayLocalGame();
        Start();
        const std::string local = GameDataJsonHandler::JsonToString();
        server->serverCopy = copy;
        OpenRestorePage();
        server->gameInfoStatus = 200;
        Click(RestorePageBuilder::kTakeServerCopyButton);

        EXPECT_EQ(GameDataJsonHandler::JsonToString(), local);
        EXPECT_FALSE(UplayerPrefs::HasKey(K::RestoredData));
        EXPECT_TRUE(server->uploads.empty());
        EXPECT_EQ(server->serverCopy, copy);
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(Message(), GameDataJsonHandler::kRestoreFailed);
        EXPECT_FALSE(LoadingShown());
    }
}

TEST_F(RestoreTest, KeepingTheLocalGameUploadsItOverTheServerCopy) {
    struct Case {
        int level;
        bool restoredGame;
    };
    for (const Case c : {Case{1, true}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        Reset();
        engine::Log::clear();
        UplayerPrefs::SetInt(K::currentLevelIndex, c.level);
        Start();
        server->serverCopy = OtherDevicesRecord();
        OpenRestorePage();
        TutorialManager::ins->SetBottomPanelActive(true);
        Click(RestorePageBuilder::kKeepLocalButton);

        EXPECT_FALSE(PageShown());
        EXPECT_EQ(UplayerPrefs::GetInt(K::RestoredData), 1);
        ASSERT_EQ(server->uploads.size(), 1u);
        // The server now holds this device's game, not the other one's.
        EXPECT_EQ(server->serverCopy, server->uploads[0]);
        EXPECT_EQ(nlohmann::json::parse(server->serverCopy)["currentLevelIndex"], c.level);
        EXPECT_EQ(RestoreGameDataManager::isRestoredGame, c.restoredGame);
        EXPECT_EQ(BottomPanelShown(), !c.restoredGame);
        EXPECT_TRUE(engine::Log::contains("User Level :: " + std::to_string(c.level)));
    }
}

// A step that throws is logged by the page's guard; the keep button still reads the level and
// asks the tour afterwards.
TEST_F(RestoreTest, AThrowingStepIsLoggedAndTheRestDoesNotRun) {
    Start();
    OpenRestorePage();
    HudEvenetHandler::ins->RestoreDataPage = nullptr;  // its close now throws
    engine::Log::clear();
    Click(RestorePageBuilder::kKeepLocalButton);
    EXPECT_TRUE(engine::Log::contains(std::string(RestoreGameDataManager::kButtonError) +
                                      "the window is not in the scene"));
    EXPECT_TRUE(engine::Log::contains("User Level :: 1"));

    engine::Log::clear();
    RestoreGameDataManager::isRestoredGame = false;
    HudEvenetHandler* switchboard = HudEvenetHandler::ins;
    HudEvenetHandler::ins = nullptr;
    RestoreGameDataManager::ins->RestoreDataButton();
    HudEvenetHandler::ins = switchboard;
    EXPECT_TRUE(engine::Log::contains(RestoreGameDataManager::kButtonError));
    EXPECT_EQ(server->gameInfoRequests, 0);
    EXPECT_FALSE(RestoreGameDataManager::isRestoredGame);
}

// The event game has no restore: its button does nothing.
TEST_F(RestoreTest, TheEventGameIgnoresTheRestoreButton) {
    Start();
    server->existData = true;
    GameManager::enumRaceType = ENUM_raceType::thunder;
    ClickRestore();
    GameManager::enumRaceType = ENUM_raceType::central;
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(LoadingShown());
}

// At level 1 the tour shows its bottom panel at start-up, unless the game was just restored.
TEST_F(RestoreTest, ARestoredGameStartsWithTheTourPanelHidden) {
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored);
        Reset();
        RestoreGameDataManager::isRestoredGame = restored;
        Start();
        EXPECT_EQ(BottomPanelShown(), !restored);
    }
}

TEST_F(RestoreTest, TheStartUpUploadWaitsForTheTie) {
    Start();
    server->userNameCallback(true);
    tw.step(2.1);
    EXPECT_TRUE(server->uploads.empty());

    UplayerPrefs::SetInt(K::RestoredData, 1);
    tw.world.scenes().loadScene("restoreScene");
    tw.stepFrames(2);
    EXPECT_TRUE(RestoreGameDataManager::ins->isNotFirst);
    server->userNameCallback(true);
    tw.step(2.1);
    EXPECT_EQ(server->uploads.size(), 1u);
}

}  // namespace
