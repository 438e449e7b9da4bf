/*
 * Turns earned experience into levels, and saves and restores the player's level and points. AddXp
 * compares currentXp with the need of currentLevel and calls GotoNextLevel for each level gained,
 * which swaps the level row, zeroes the points and tells other systems through the links.
 * LoadCurrentLevelIndexAndXp has to come before AddXp and SaveCurrentLevelIndexAndXp: AddXp throws
 * while the level's need is not above 0, and the save is skipped while its index is below 1.
 */
#include "core/level_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/scene_log.h"
#include "core/level_repository.h"
#include "core/link_call.h"
#include "core/stored_int.h"
#include "core/stored_number.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/event_game_manager.h"
#include "online/firebase_analytics.h"
#include "store/cross_selling_manager.h"

namespace {

constexpr const char* kClass = "LevelManager";
constexpr double kEventTourFirstWait = 0.5;  // game seconds
constexpr double kWindowPollSeconds = 0.1;

// Chooses between the normal and the event key for the running scene, so each keeps its own level;
// XpKey does the same for the points.
std::string_view LevelKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::currentLevelIndex,
                                  ENUM_eventPrefsKeys::currentLevelIndex_e);
}

std::string_view XpKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::lastXpBar, ENUM_eventPrefsKeys::lastXpBar_e);
}

const LevelRepository& Levels() {
    if (LevelRepository::ins == nullptr)
        throw std::runtime_error("CUSTOM ERROR! no level table in the scene");
    return *LevelRepository::ins;
}

}  // namespace

void LevelManager::Awake() {
    engine::claimSingleton(ins, this);
}

void LevelManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LevelManager::AddXp(int xp) {
    // A need of 0 would let the loop below gain levels without spending points, so it is refused
    // before anything is added.
    if (!(currentLevel.xpNeededToNewLevel > 0))
        throw std::runtime_error("CUSTOM ERROR! level " + std::to_string(currentLevel.index) +
                                 " needs no experience; the level table is not loaded");
    currentXp += xp;
    // Each round leaves a smaller rest, and every row needs more than 0, so this ends.
    // The last level keeps what it earns: there is no level after it.
    while (currentXp >= currentLevel.xpNeededToNewLevel && currentLevel.index < kMaxLevel) {
        // Taken before GotoNextLevel, which replaces the row and zeroes currentXp. With 90 points,
        // a need of 100 and 30 earned, the rest is 20 and the next level starts with 20.
        const double rest = currentXp - currentLevel.xpNeededToNewLevel;
        GotoNextLevel(currentLevel.index + 1);
        if (!(currentLevel.xpNeededToNewLevel > 0))
            throw std::runtime_error("CUSTOM ERROR! level " + std::to_string(currentLevel.index) +
                                     " needs no experience");
        // The rest goes on as whole points, as an int would hold them.
        currentXp +=
            std::min(std::trunc(rest), static_cast<double>(std::numeric_limits<int>::max()));
    }
    CallLink(links.setLevelNumber, kClass, "GameHudController::SetLevelNumber", currentLevel.index);
}

// The first four links run while currentLevel still holds the old row, so the level-up page gets
// the new level as an argument; the statistic call comes after the row is replaced and the points
// are zeroed.
void LevelManager::GotoNextLevel(int level) {
    CallLink(links.inactiveMouse, kClass, "EventHandleManager::InactiveMouse");
    CallLink(links.removeAllInBoxCar, kClass, "ParkingLotManager::RemoveAllInBoxCar");
    CallLink(links.showLevelUpPage, kClass, "UIPagePriorityManager::ShowLevelUpPage", level);
    CallLink(links.levelUpMap, kClass, "ParkingLotManager::LevelUpMap", true);
    currentLevel = Levels().GetLevelByIndex(level);
    currentXp = 0;
    CallLink(links.generateACompleteStatistic, kClass,
             "RacePathLimitationManager::GenerateACompleteStatistic", true);
    // Level 8 passes true and level 9 passes false.
    if (level == 8 || level == 9) {
        if (CrossSellingManager::ins != nullptr)
            CrossSellingManager::ins->StartAfterLevelUp(level == 8);
        else
            HDebug::Log(kClass, "no CrossSellingManager in the scene");
    }
    if (GameManager::enumRaceType == ENUM_raceType::central) {
        CallLink(links.setUnlockedFeatureItem, kClass, "UnlockedIemGuiController::SetGuiItem",
                 kUnlockedFeatureItem);
        CallLink(links.shouldShowTutorial, kClass, "TutorialManager::ShouldShowTutorial", level,
                 kTourLevelFromLevelUp);
        if (EventGameManager::ins != nullptr)
            EventGameManager::ins->StartRoutine(EventGameManager::ins->CheckingEveryFewMinutes());
        else
            SceneLog::Once(world(), kClass, "no EventGameManager in the scene");
    } else if (level == kEventTourLevel) {
        // The tour is started unless FirstCrossSelling returns true; with no CrossSellingManager
        // it is started too.
        const bool installed =
            CrossSellingManager::ins != nullptr && CrossSellingManager::ins->FirstCrossSelling();
        if (!installed) StartRoutine(EventTour());
    }
    FirebaseAnalytics::LogEvent("Unlock_level", "Level", level);
}

bool LevelManager::WindowOpen() const {
    return AskLink(links.windowOpen, false, kClass, "HudEvenetHandler::openWindow");
}

engine::Routine LevelManager::EventTour() {
    co_await engine::wait::seconds(kEventTourFirstWait);
    while (WindowOpen()) co_await engine::wait::seconds(kWindowPollSeconds);
    // The second wait and check catch a window that opens just after the first one closes, so the
    // tour begins after 1 game second at the earliest.
    co_await engine::wait::seconds(kEventTourFirstWait);
    while (WindowOpen()) co_await engine::wait::seconds(kWindowPollSeconds);
    CallLink(links.showTourBlocker, kClass, "TutorialManager blocker");
    CallLink(links.hideTourBottomPanel, kClass, "TutorialManager bottom panel");
    CallLink(links.setTobrinInfo, kClass, "TourElementHandler::SetTobrinInfo",
             std::string(kEventTourLine), kEventTourInfoId, 0);
}

// Gives a level from 1 to kMaxLevel whatever is stored: 0 reads as 1. The stored value itself is
// not rewritten here.
int LevelManager::StoredLevelIndex() {
    // Absent is a first start; unreadable is logged by the read.
    const std::optional<int> stored = ReadStoredInt(LevelKey(), kClass);
    if (!stored) return 1;
    const int level = std::clamp(*stored, 1, kMaxLevel);
    if (level != *stored)
        HDebug::Log(kClass, "stored " + std::string(LevelKey()) + " " + std::to_string(*stored) +
                                " is not a level from 1 to " + std::to_string(kMaxLevel) +
                                "; read " + std::to_string(level));
    return level;
}

void LevelManager::LoadCurrentLevelIndexAndXp() {
    const int level = StoredLevelIndex();
    const std::string xpText = UplayerPrefs::GetString(XpKey());
    double xp = 0;
    // An absent text keeps 0 without a log line; the test for a negative amount runs only once
    // Parse has succeeded.
    if (xpText != UplayerPrefs::kAbsentText && (!StoredNumber::Parse(xpText, xp) || xp < 0)) {
        HDebug::Log(kClass, "stored " + std::string(XpKey()) + " (" + StoredText::Preview(xpText) +
                                ") is not a finite amount of 0 or more; read 0");
        xp = 0;
    }
    // Both stored values are read before the members change, so a missing level table throws with
    // the old level and points still in place. Points at or above the need are kept as they are;
    // only AddXp turns them into levels.
    currentLevel = Levels().GetLevelByIndex(level);
    currentXp = xp;
    UpdateLevelBarHud(level, currentXp, currentLevel.xpNeededToNewLevel);
}

int LevelManager::PlayerLevelIndex() {
    // Prefers the live level, which can be ahead of the stored one until the next save; an index
    // below 1 means that no level is loaded yet.
    if (ins != nullptr && ins->currentLevel.index >= 1) return ins->currentLevel.index;
    return StoredLevelIndex();
}

void LevelManager::SaveCurrentLevelIndexAndXp() {
    // Writing without a loaded level would replace the player's stored progress with an empty row.
    if (currentLevel.index < 1) {
        HDebug::Log(kClass, "no level loaded; the stored level is kept");
        return;
    }
    UplayerPrefs::SetInt(LevelKey(), currentLevel.index);
    UplayerPrefs::SetString(XpKey(), StoredNumber::PlainText(currentXp));
}

void LevelManager::UpdateLevelBarHud(int level, double xp, double xpNeeded) {
    CallLink(links.setLevelNumber, kClass, "GameHudController::SetLevelNumber", level);
    CallLink(links.setLevelBarGui, kClass, "GameHudController::SetLevelBarGui", xp, xpNeeded);
}
