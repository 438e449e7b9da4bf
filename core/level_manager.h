#pragma once

#include <functional>
#include <string>

#include "core/struct_level.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

// The player's level and the experience inside it, and the level-up sequence that grows the lot
// and the race seats and queues the level-up page. Levels count from 1; the rows come from
// LevelRepository.
class LevelManager : public engine::Behaviour {
  public:
    static inline LevelManager* ins = nullptr;
    // The highest player level: a stored level above it is read as it, and no level-up passes it.
    static constexpr int kMaxLevel = 100000;

    static constexpr int kUnlockedFeatureItem = 111;
    static constexpr int kTourLevelFromLevelUp = -10;
    static constexpr int kEventTourLevel = 6;
    static constexpr int kEventTourInfoId = 3;  // the guide's line about the promoted game
    static constexpr const char* kEventTourLine =
        "If you like this event, install Auvrendel and get 20 extra gems.";

    // A copy of the current level's row, and the experience gathered in it.
    STRUCT_level currentLevel;
    double currentXp = 0;

    // Calls into the board, the pages, the tour and the top bar, filled by the parts that own
    // them; an empty link is logged as not built yet (a question answers false).
    struct Links {
        // EventHandleManager::InactiveMouse.
        std::function<void()> inactiveMouse;
        // ParkingLotManager::RemoveAllInBoxCar and LevelUpMap(true).
        std::function<void()> removeAllInBoxCar;
        std::function<void(bool)> levelUpMap;
        // UIPagePriorityManager::ShowLevelUpPage for the new level.
        std::function<void(int)> showLevelUpPage;
        // RacePathLimitationManager::GenerateACompleteStatistic(true).
        std::function<void(bool)> generateACompleteStatistic;
        // The unlocked-feature page refreshes the features of the level (item code 111).
        std::function<void(int)> setUnlockedFeatureItem;
        // TutorialManager::ShouldShowTutorial(level, -10).
        std::function<void(int, int)> shouldShowTutorial;
        // HudEvenetHandler::openWindow.
        std::function<bool()> windowOpen;
        // The event tour: the tour's blocker on, its bottom panel off, and the guide's line
        // (TourElementHandler::SetTobrinInfo with the id and the character position).
        std::function<void()> showTourBlocker;
        std::function<void()> hideTourBottomPanel;
        std::function<void(const std::string& dec, int id, int characterPosition)> setTobrinInfo;
        // GameHudController::SetLevelNumber and SetLevelBarGui.
        std::function<void(int)> setLevelNumber;
        std::function<void(double currentXp, double allXp)> setLevelBarGui;
    };
    Links links;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "LevelManager"; }

    // Adds experience; each time it reaches the level's need the level goes up with the rest
    // carried over (cut to whole points), so one call may climb several levels, each with the
    // full level-up sequence. A level that needs no experience raises a "CUSTOM ERROR! " before
    // anything changes (the level table refuses such rows; this guards a missing table).
    void AddXp(int xp);
    // The level-up sequence to `level`; the experience starts again at 0.
    void GotoNextLevel(int level);

    // The running scene's level (absent or below 2: level 1) and experience (absent, negative or
    // not a number: 0). Never levels up, even when the experience reaches the need.
    void LoadCurrentLevelIndexAndXp();
    // The level index and the experience's plain text. Before any level is held (the load
    // failed, say for a refused table) nothing is written, so the stored level survives.
    void SaveCurrentLevelIndexAndXp();
    void UpdateLevelBarHud(int level, double xp, double xpNeeded);

    // The level the store holds for the running scene, as the load reads it (1 when absent).
    static int StoredLevelIndex();
    // The level of the live manager once it holds one, else the stored level: what the level
    // will be once the scene's loads have run.
    static int PlayerLevelIndex();

  private:
    engine::Routine EventTour();
    bool WindowOpen() const;
};
