/*
 * Translates game progress into achievement reports and handles the sign-out after a failed cloud
 * load. The three progress methods choose an achievement id and amount, then hand them to the two
 * virtual report methods, whose bodies here are empty, so an override sees just the filtered
 * calls. The sign-out path works on the account fields, the saved preference and the HUD, and
 * tolerates a scene that lacks any of these HUD objects.
 */
#include "online/google_play_service_manager.h"

#include <array>
#include <utility>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "hud/career_hud_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "online/firebase_analytics.h"

namespace {

struct QuantityAchievement {
    int requireQuantity;
    int carRequireIndex;
    const char* id;
};

// The quantity and car index together form the key, since either alone repeats: 20 occurs with
// cars 7 and 11, and car 7 with 50, 20 and 100. Keep each pair unique, because the lookup stops at
// its first match.
constexpr std::array<QuantityAchievement, 11> kQuantityAchievements{{
    {50, 7, "Get_50_cars_7"},
    {20, 11, "Get_20_Cars_11"},
    {5, 15, "Get_5_cars_in_level_15"},
    {5, 19, "Get_5_cars_in_level_19"},
    {20, 7, "Get_20_cars_in_level_7"},
    {100, 7, "Get_100_cars_in_level_7"},
    {100, 11, "Get_100_cars_in_level_11"},
    {100, 15, "Get_100_cars_in_level_15"},
    {100, 19, "Get_100_cars_in_level_19"},
    {100, 23, "Get_100_cars_in_level_23"},
    {100, 27, "Get_100_cars_in_level_27"},
}};

constexpr int kGloryAchievementQuest = 5000;
constexpr const char* kGloryAchievement = "Reach_top_5000";

}  // namespace

void GooglePlayServiceManager::Awake() {
    engine::claimSingleton(ins, this);
}

void GooglePlayServiceManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GooglePlayServiceManager::UnlockAchievement(const std::string& /*achievementID*/,
                                                 double /*progress*/) {
    // Not signed in: the platform refuses the report, and there is no platform in this build.
}

void GooglePlayServiceManager::IncrementalAchievement(const std::string& /*achivementID*/,
                                                      int /*step*/) {}

void GooglePlayServiceManager::AchivementLevelUpCall(int level) {
    switch (level) {
        case 5:
        case 10:
        case 20:
        case 30:
        case 40:
        case 50:
        case 60:
            // The id is built from the level, so 20 reports "level_20_unlock"; a new case label
            // needs an achievement with an id of this form.
            UnlockAchievement("level_" + std::to_string(level) + "_unlock", 100);
            break;
        default:
            break;
    }
}

void GooglePlayServiceManager::AchievementIncrementalAddByQuantity(int requireQuantity,
                                                                   int carRequireIndex,
                                                                   int progress) {
    for (const auto& a : kQuantityAchievements) {
        if (a.requireQuantity == requireQuantity && a.carRequireIndex == carRequireIndex) {
            IncrementalAchievement(a.id, progress);
            return;
        }
    }
}

void GooglePlayServiceManager::AchievementIncrementalAddByGloryQuestItem(int quest, int progress,
                                                                         int requireQuantity) {
    if (quest != kGloryAchievementQuest) return;
    // The test for a positive requireQuantity must come first, as it keeps the remainder from
    // dividing by zero. With requireQuantity 5, progress 10 gives one step, while 12 leaves
    // remainder 2 and gives none.
    const bool step = requireQuantity > 0 && progress > 0 && progress % requireQuantity == 0;
    // A report is made even when no step is earned, with amount 0.
    IncrementalAchievement(kGloryAchievement, step ? 1 : 0);
}

void GooglePlayServiceManager::SignOutForLoadFailed() {
    // This block is just for a signed-in player; closing the loading page and showing the message
    // below happen either way.
    if (GetConnectionState()) {
        if (GameManager::ins != nullptr) GameManager::ins->SaveToPrefab();
        FirebaseAnalytics::LogEvent("Google_Play_Game", "SignOut", 0);
        signedIn = false;
        emailAddress.clear();
        if (CareerHudManager::ins != nullptr && CareerHudManager::ins->googleButtonText != nullptr)
            CareerHudManager::ins->googleButtonText->text = CareerHudManager::kTapToLogin;
        else
            HDebug::Log("GooglePlayServiceManager", "no career page in the scene for its login text");
        UplayerPrefs::SetInt("PlayServiceSignIn", -1);
    }
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg("Login Failed Please try again a few minutes later!",
                                        GameHudController::kMessageSeconds);
    else
        HDebug::Log("GooglePlayServiceManager", "no GameHudController in the scene");
}
