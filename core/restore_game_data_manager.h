#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

// Ties this installation's saved game to the server copy and runs the restore page, through which
// the player takes the server copy or keeps the local game. Lives in the main scene.
class RestoreGameDataManager : public engine::Behaviour {
  public:
    static inline RestoreGameDataManager* ins = nullptr;

    static constexpr const char* kNoSavedData = "You Do not have saved data.";
    static constexpr const char* kButtonError = "restore game data manager Exption ";
    static constexpr double kRestartDelaySeconds = 1;

    // The stored RestoredData is 1: the saved game is uploaded after each start.
    bool isNotFirst = false;
    // The player restored (or kept the local game at level 1). Process-wide: it outlives the
    // restart that follows, and the tour then keeps its bottom panel hidden.
    static inline bool isRestoredGame = false;
    // Cleared when the restore page closes and by the account bootstrap.
    bool isOpen = true;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "RestoreGameDataManager"; }

    void LoadRestoredDataFlag();
    // Ties the installation to the server copy for good (RestoredData 1) and uploads the store
    // as it is at this moment; the upload's outcome is not looked at.
    void RestoredDataFlag();
    // The start-up upload: the store, once the installation is tied; otherwise nothing.
    void SaveGameData();

    // The settings' restore button, main game only: the loading page while the server is asked
    // whether it holds a copy; the restore page when it does, else "You Do not have saved data."
    // for 2 s. No server client counts as no connection.
    void OnRestoreButtonClick();
    // The restore page's buttons. The first starts the download of the server copy (the only
    // place that does); the second keeps the local game and uploads it over the server copy.
    // Each runs its main steps inside a guard that logs "restore game data manager Exption ".
    void RestoreDataButton();
    void OverrideDataButton();
    void OnContinueButtonClick();
    // Reloads the managers' states, starts the game manager's late start and restarts the game
    // 1 s later. Only a button of a scene may call it.
    void LoadingPrefabDataToVar();

  private:
    void Upload();
    void OnExistData(bool exists);
    void Guarded(const char* what, void (RestoreGameDataManager::*steps)());
    void TakeServerCopySteps();
    void KeepLocalGameSteps();
    engine::Routine RestartAfterReload();
};
