/*
 * Decides when a reward box is due and takes the player from the tap on it to the prize popup. In
 * the main game a routine checks the settings, the level and the elapsed time, and raises
 * timeToDropRewardBox. OnBoxClick lowers that flag, restarts the wait and opens the page;
 * OnClaimClick shows an ad, and success leads to GiveReward. The current prize kind is shared by
 * the page and the popup and survives a restart through the stored preference.
 */
#include "boosters/reward_box_manager.h"

#include <algorithm>
#include <cmath>

#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/touch_controller.h"
#include "hud/car_view_sprite.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "online/firebase_analytics.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "RewardBoxManager";
// Must match the number of values in EnumRewardBoxType: both the check of the stored kind and the
// wrap to the next one use it.
constexpr int kKinds = 4;

// Scene lists may be shorter than the enum; a kind beyond the end gives an empty string instead of
// reading outside the list.
std::string At(const std::vector<std::string>& list, RewardBoxManager::EnumRewardBoxType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < list.size() ? list[i] : std::string();
}

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

float Rate() {
    return DevelopmentManager::ins != nullptr ? DevelopmentManager::ins->RewardBoxRate
                                              : RewardBoxManager::kDefaultRate;
}

}  // namespace

// With lastFreeCar 7 the prize is level 5; with 2 the subtraction gives 0 and the lower bound
// lifts it to 1.
int RewardBoxManager::FreeCarLevel() {
    return std::max(CarRepository::lastFreeCar - 2, 1);
}

void RewardBoxManager::Awake() {
    engine::claimSingleton(ins, this, engine::SingletonRule::NewerWins);
    gameStartTime = static_cast<float>(time().time);
}

void RewardBoxManager::Start() {
    // Outside the main game the routine never starts, so this class makes no box due there.
    if (!MainGame()) return;
    const int stored = UplayerPrefs::GetInt(ENUM_prefsKeys::lastRewardBoxType);
    // The range is checked before the cast, so rewardType always holds a named kind. An absent
    // value is normal on a first run and is not logged.
    if (stored >= 0 && stored < kKinds) {
        rewardType = static_cast<EnumRewardBoxType>(stored);
    } else {
        if (stored != UplayerPrefs::kAbsentInt)
            HDebug::Log(kClass, "stored prize kind " + std::to_string(stored) + " unknown: FreeGem");
        rewardType = EnumRewardBoxType::FreeGem;
    }
    RefreshFreeCarPicture();
    StartRoutine(CheckForActivation());
}

void RewardBoxManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

engine::Routine RewardBoxManager::CheckForActivation() {
    while (true) {
        // The wait comes first, so nothing is checked until 30 seconds after the start.
        co_await engine::wait::seconds(kCheckSeconds);
        CheckOnce();
    }
}

void RewardBoxManager::CheckOnce() {
    DevelopmentManager* development = DevelopmentManager::ins;
    // While the box is inactive each check copies the settings again, so a later switch-on is
    // noticed. Once active, they stay as they were taken.
    if (!isActive) {
        if (const GameConfig* config = GameConfig::Ins) {
            isActive = config->rewardBoxIsActive;
            isRandomReward = config->rewardBoxIsRnd;
            if (development != nullptr)
                development->RewardBoxRate = static_cast<float>(config->rewardBoxInterval);
            rewardBoxStartLevel = config->rewardBoxStartLevel;
        } else {
            HDebug::Log(kClass, "no GameConfig in the scene: the reward box waits");
        }
    }
    // Runs after the copy above and on every check, so the test rate wins over the configured one.
    if (development != nullptr && development->RewardBoxTest)
        development->RewardBoxRate = development->RewardBoxRateTest;
    if (!MainGame() || !isActive || timeToDropRewardBox) return;
    const int level = LevelManager::ins != nullptr ? LevelManager::ins->currentLevel.index : 0;
    // Both waits must be strictly longer than the rate. At 180, the check 180 seconds after
    // creation still fails and the one at 210 passes. After a tap at 400, the check at 570 sees
    // 170 seconds and fails, and the one at 600 sees 200 and passes.
    if (SecondsSince(gameStartTime) > Rate() && level >= rewardBoxStartLevel &&
        SecondsSince(lastRewardBoxTime) > Rate())
        timeToDropRewardBox = true;
}

// Whole seconds: a check comes up to a frame after its 30 s mark, and the check at 180 s must
// not count as more than 180 s.
long RewardBoxManager::SecondsSince(float gameSecond) const {
    return std::lround(time().time - gameSecond);
}

void RewardBoxManager::OnBoxClick() {
    // Tested before any state changes, so an ignored tap leaves the box due and the wait
    // untouched.
    if (TouchController::ins != nullptr && !TouchController::ins->AllPagesDeactive()) return;
    // The best car may have changed since the last refresh, and SetRewardBoxPage below reads the
    // picture and tint set here.
    RefreshFreeCarPicture();
    timeToDropRewardBox = false;
    // The next wait counts from the tap, whether or not the prize is then claimed.
    lastRewardBoxTime = static_cast<float>(time().time);
    if (MainGame()) UplayerPrefs::SetFloat(ENUM_prefsKeys::lastRewardBoxTime, lastRewardBoxTime);
    SetRewardBoxPage();
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenRewardBoxPage();
    else
        HDebug::Log(kClass, "no HudEvenetHandler in the scene: no reward-box page");
    FirebaseAnalytics::LogEvent("On_reward_box_click");
}

void RewardBoxManager::OnClaimClick() {
    if (GoogleMoblieAdScript::ins == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
        return;
    }
    // The ad can finish after this manager is gone. The handle then yields null and the reward is
    // skipped, where a captured this would dangle; the result is logged either way.
    auto self = handleAs<RewardBoxManager>();
    GoogleMoblieAdScript::ins->ShowRewardBasedAd([self](bool ok) {
        FirebaseAnalytics::LogEvent(kAdEvent, "Ads_Callback", ok ? "True" : "False");
        if (ok && self.get() != nullptr) self.get()->GiveReward();
    });
}

// Leaves rewardType as it is, because the popup is set up for that kind; moving on is left to
// NextRewardType.
void RewardBoxManager::GiveReward() {
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetRewardBoxCongratulationEvent(rewardType);
    else
        HDebug::Log(kClass, "no CongratulatonManeger in the scene: the prize is not shown");
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseRewardBoxPage();
}

// The remainder wraps the last kind to the first: TimeWarp is 3, and (3 + 1) % 4 is 0, FreeGem.
// Storing it lets Start resume with the same kind.
void RewardBoxManager::NextRewardType() {
    rewardType = static_cast<EnumRewardBoxType>((static_cast<int>(rewardType) + 1) % kKinds);
    UplayerPrefs::SetInt(ENUM_prefsKeys::lastRewardBoxType, static_cast<int>(rewardType));
}

void RewardBoxManager::SetRewardBoxPage() {
    if (rewardMessage != nullptr) rewardMessage->text = At(rewardMessages, rewardType);
    if (rewardSprite != nullptr) {
        rewardSprite->sprite = GetRewardSprite(rewardType);
        // The other kinds are set to white explicitly, or the tint of an earlier car would stay on
        // their picture.
        rewardSprite->color =
            rewardType == EnumRewardBoxType::FreeCar ? freeCarColor : engine::Color{1, 1, 1, 1};
    }
}

std::string RewardBoxManager::GetRewardSprite(EnumRewardBoxType type) const {
    return At(rewardSprites, type);
}

std::string RewardBoxManager::GetRewardTextCongrats(EnumRewardBoxType type) const {
    return At(congratPageMessages, type);
}

// Replaces the FreeCar entry only if the scene's list already has one, as the list is never
// extended here. When no picture is found, the previous picture and tint remain together.
void RewardBoxManager::RefreshFreeCarPicture() {
    const auto freeCar = static_cast<std::size_t>(EnumRewardBoxType::FreeCar);
    if (rewardSprites.size() <= freeCar || CarRepository::ins == nullptr) return;
    const CarViewSprite picture =
        CarViewSprite::Of(world(), CarRepository::GetCarByIndex(FreeCarLevel()).isometricView);
    if (!picture.found) return;
    rewardSprites[freeCar] = picture.sprite;
    freeCarColor = picture.color;
}
