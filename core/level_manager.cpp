#include "core/level_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_repository.h"
#include "core/link_call.h"
#include "core/stored_number.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/event_game_manager.h"
#include "online/firebase_analytics.h"
#include "store/cross_selling_manager.h"

namespace {

constexpr const char* kClass = "LevelManager";
constexpr double kEventTourFirstWait = 0.5;  // game seconds
constexpr double kWindowPollSeconds = 0.1;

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
    if (!(currentLevel.xpNeededToNewLevel > 0))
        throw std::runtime_error("CUSTOM ERROR! level " + std::to_string(currentLevel.index) +
                                 " needs no experience; the level table is not loaded");
    currentXp += xp;
    // Each round leaves a smaller rest, and every row needs more than 0, so this ends.
    while (currentXp >= currentLevel.xpNeededToNewLevel) {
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

void LevelManager::GotoNextLevel(int level) {
    CallLink(links.inactiveMouse, kClass, "EventHandleManager::InactiveMouse");
    CallLink(links.removeAllInBoxCar, kClass, "ParkingLotManager::RemoveAllInBoxCar");
    CallLink(links.showLevelUpPage, kClass, "UIPagePriorityManager::ShowLevelUpPage", level);
    CallLink(links.levelUpMap, kClass, "ParkingLotManager::LevelUpMap", true);
    currentLevel = Levels().GetLevelByIndex(level);
    currentXp = 0;
    CallLink(links.generateACompleteStatistic, kClass,
             "RacePathLimitationManager::GenerateACompleteStatistic", true);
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
            HDebug::Log(kClass, "no EventGameManager in the scene");
    } else if (level == kEventTourLevel) {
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
    co_await engine::wait::seconds(kEventTourFirstWait);
    while (WindowOpen()) co_await engine::wait::seconds(kWindowPollSeconds);
    CallLink(links.showTourBlocker, kClass, "TutorialManager blocker");
    CallLink(links.hideTourBottomPanel, kClass, "TutorialManager bottom panel");
    CallLink(links.setTobrinInfo, kClass, "TourElementHandler::SetTobrinInfo",
             std::string(kEventTourLine), kEventTourInfoId, 0);
}

int LevelManager::StoredLevelIndex() {
    const int level = UplayerPrefs::GetInt(LevelKey());
    return level < 2 ? 1 : level;
}

void LevelManager::LoadCurrentLevelIndexAndXp() {
    const int level = StoredLevelIndex();
    double xp = 0;
    if (!StoredNumber::Parse(UplayerPrefs::GetString(XpKey()), xp) || xp < 0) xp = 0;
    currentLevel = Levels().GetLevelByIndex(level);
    currentXp = xp;
    UpdateLevelBarHud(level, currentXp, currentLevel.xpNeededToNewLevel);
}

int LevelManager::PlayerLevelIndex() {
    if (ins != nullptr && ins->currentLevel.index >= 1) return ins->currentLevel.index;
    return StoredLevelIndex();
}

void LevelManager::SaveCurrentLevelIndexAndXp() {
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
