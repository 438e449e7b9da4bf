/*
 * Settles whether the player takes the game saved on the server or keeps the local one, and
 * reloads the managers after a restore. OnRestoreButtonClick asks the server, OnExistData opens
 * the restore page or shows a message, and the answer arrives in one of the button methods.
 * SaveGameData uploads only while isNotFirst is set, which RestoredDataFlag does and stores for
 * later runs. A missing manager is mostly logged and skipped, but a missing HudEvenetHandler
 * throws where the restore page must open or close.
 */
#include "core/restore_game_data_manager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/game_data_json_handler.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/manager_steps.h"
#include "core/player_level.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"
#include "online/server_api.h"
#include "store/banner_manager.h"

namespace {

constexpr const char* kClass = "RestoreGameDataManager";

void LogMissing(const char* call, const char* owner) {
    HDebug::Log(kClass, std::string(call) + ": no " + owner + " in the scene");
}

HudEvenetHandler& Switchboard() {
    // Within Guarded this exception ends as a log line, while OnExistData and
    // OnContinueButtonClick pass it on.
    if (HudEvenetHandler::ins == nullptr)
        throw std::runtime_error("CUSTOM ERROR! no HudEvenetHandler in the scene");
    return *HudEvenetHandler::ins;
}

// The tour's bottom panel stays hidden after a restore.
void HideTourBottomPanel() {
    if (TutorialManager::ins != nullptr)
        TutorialManager::ins->SetBottomPanelActive(false);
    else
        LogMissing("TutorialManager::SetBottomPanelActive", "TutorialManager");
}

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

}  // namespace

void RestoreGameDataManager::Awake() {
    engine::claimSingleton(ins, this);
}

void RestoreGameDataManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void RestoreGameDataManager::LoadRestoredDataFlag() {
    // Any stored value other than 1 leaves the uploads of SaveGameData switched off.
    isNotFirst = UplayerPrefs::GetInt(ENUM_prefsKeys::RestoredData) == 1;
}

void RestoreGameDataManager::RestoredDataFlag() {
    // The member lets SaveGameData upload from now on, and the stored 1 does the same after a
    // restart through LoadRestoredDataFlag.
    isNotFirst = true;
    UplayerPrefs::SetInt(ENUM_prefsKeys::RestoredData, 1);
    Upload();
}

void RestoreGameDataManager::SaveGameData() {
    // Before the choice is recorded, an upload could replace the server copy that the player may
    // still want to restore.
    if (isNotFirst) Upload();
}

void RestoreGameDataManager::Upload() {
    ServerApi* server = ServerApi::ins;
    if (server == nullptr) {
        LogMissing("ServerApi::UpdateGameInfo", "ServerApi");
        return;
    }
    // On the server client, which outlives the restart that may follow at once.
    server->StartRoutine(server->UpdateGameInfo([](bool) {}));
}

void RestoreGameDataManager::OnRestoreButtonClick() {
    if (!MainGame()) return;
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenLoadingPage(false);
    ServerApi* server = ServerApi::ins;
    if (server == nullptr) {
        LogMissing("ServerApi::CheckExistData", "ServerApi");
        // Handled like an answer of no saved game, which also closes the loading page opened
        // above.
        OnExistData(false);
        return;
    }
    // The reply can come after this object is gone, so the callback holds a handle instead of a
    // plain pointer and drops the answer when the handle is empty.
    auto self = handleAs<RestoreGameDataManager>();
    server->StartRoutine(server->CheckExistData([self](bool exists) {
        if (auto* manager = self.get()) manager->OnExistData(exists);
    }));
}

void RestoreGameDataManager::OnExistData(bool exists) {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    if (exists) {
        Switchboard().OpenRestoreDataPage();
        return;
    }
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg(kNoSavedData, GameHudController::kMessageSeconds);
}

void RestoreGameDataManager::Guarded(const char* what, void (RestoreGameDataManager::*steps)()) {
    // An exception skips the rest of the steps but not what the caller does next, which
    // OverrideDataButton needs to reach its level reload. The name in `what` is logged only for
    // something not derived from std::exception.
    try {
        (this->*steps)();
    } catch (const std::exception& e) {
        HDebug::Log(kClass, std::string(kButtonError) + e.what());
    } catch (...) {
        HDebug::Log(kClass, std::string(kButtonError) + what + ": unknown exception");
    }
}

void RestoreGameDataManager::RestoreDataButton() {
    Guarded("RestoreDataButton", &RestoreGameDataManager::TakeServerCopySteps);
}

void RestoreGameDataManager::TakeServerCopySteps() {
    // Fetched first, so a scene without it throws before a download starts.
    HudEvenetHandler& switchboard = Switchboard();
    switchboard.OpenLoadingPage(false);
    if (ServerApi* server = ServerApi::ins) {
        // The reply writes the store and restarts the scene; the client outlives that.
        server->StartRoutine(server->GetGameInfo());
    } else {
        // Nothing to download from: as a failed download.
        LogMissing("ServerApi::GetGameInfo", "ServerApi");
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(GameDataJsonHandler::kRestoreFailed,
                                            GameHudController::kMessageSeconds);
        // No download runs on this path, so the loading page opened above is closed here.
        switchboard.CloseLoadingPage();
    }
    // Runs once the download is started, not when its reply is in, so nothing from here on may
    // rely on downloaded data.
    isRestoredGame = true;
    HideTourBottomPanel();
    switchboard.CloseRestoreDataPage();
}

void RestoreGameDataManager::OverrideDataButton() {
    Guarded("OverrideDataButton", &RestoreGameDataManager::KeepLocalGameSteps);
    // Whatever happened above, the level is read again and the tour decides for it.
    int level = PlayerLevel::Index();
    if (LevelManager::ins != nullptr) {
        // The load has to come before currentLevel is read. Without a level manager the index
        // taken above stands.
        LevelManager::ins->LoadCurrentLevelIndexAndXp();
        level = LevelManager::ins->currentLevel.index;
    } else {
        LogMissing("LevelManager::LoadCurrentLevelIndexAndXp", "LevelManager");
    }
    HDebug::Log(kClass, "User Level :: " + std::to_string(level));
    // The tour's own decision for the level; it has no use for the restore's -10 marker.
    if (TutorialManager::ins != nullptr)
        TutorialManager::ins->ShouldShowTutorial(level);
    else
        LogMissing("TutorialManager::ShouldShowTutorial", "TutorialManager");
}

void RestoreGameDataManager::KeepLocalGameSteps() {
    if (BannerManager::ins != nullptr)
        BannerManager::ins->CheckForBanner(true);
    else
        LogMissing("BannerManager::CheckForBanner", "BannerManager");
    // From here the local game is the one that counts: it is uploaded at once and again by later
    // saves.
    RestoredDataFlag();
    // Levels count from 1, so this is a player still on the first level. At level 2, or in an
    // event scene, the flag and the panel are left alone.
    if (MainGame() && PlayerLevel::Index() == 1) {
        isRestoredGame = true;
        HideTourBottomPanel();
    }
    // Comes last, so that a missing switchboard throws only after the choice is stored.
    Switchboard().CloseRestoreDataPage();
}

void RestoreGameDataManager::OnContinueButtonClick() {
    // Leaves isNotFirst as it was, so closing the page this way records no choice.
    Switchboard().CloseRestoreDataPage();
}

void RestoreGameDataManager::LoadingPrefabDataToVar() {
    for (const ManagerSteps::Step& step : ManagerSteps::RestoreReloads()) {
        // A step returns false when its manager is not in the scene. It is logged and the
        // remaining reloads still run.
        if (!step.run())
            HDebug::Log(kClass,
                        step.name + ": no " + ManagerSteps::ClassOf(step.name) + " in the scene");
    }
    // Started after the reloads, so that it finds the managers already holding the restored
    // values.
    if (GameManager::ins != nullptr)
        GameManager::ins->StartRoutine(GameManager::ins->LateStart());
    else
        LogMissing("GameManager::LateStart", "GameManager");
    StartRoutine(RestartAfterReload());
}

engine::Routine RestoreGameDataManager::RestartAfterReload() {
    // Gives the routine started before this one time to run. The wait is a fixed length and not
    // tied to its end.
    co_await engine::wait::seconds(kRestartDelaySeconds);
    // Looked up after the wait, because the manager may have gone in the meantime.
    if (GameManager::ins != nullptr)
        GameManager::ins->RestartGame();
    else
        LogMissing("GameManager::RestartGame", "GameManager");
}
