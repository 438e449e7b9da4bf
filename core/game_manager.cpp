#include "core/game_manager.h"

#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "boosters/dail_reward_result.h"
#include "boosters/daily_rewards_manager.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/speed_reward_manager.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/force_reward_queue.h"
#include "core/gold_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/not_built_yet.h"
#include "core/number_text.h"
#include "core/player_level.h"
#include "core/restore_game_data_manager.h"
#include "core/scene_log.h"
#include "core/splash_manager.h"
#include "core/stored_int.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/local_notifications.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/trash_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/in_game_tutorial.h"
#include "hud/unlocked_iem_gui_controller.h"
#include "online/firebase_analytics.h"
#include "online/game_notifications_manager.h"
#include "online/google_play_service_manager.h"
#include "online/in_game_notification.h"
#include "online/server_api.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "GameManager";

// The switches of the scene's development manager, or their release defaults without one.
const DevelopmentManager& Dev() {
    static const DevelopmentManager defaults;
    return DevelopmentManager::ins != nullptr ? *DevelopmentManager::ins : defaults;
}

std::string MissingLine(const std::string& step) {
    return step + ": no " + ManagerSteps::ClassOf(step) + " in the scene";
}

void LogMissing(const std::string& step) {
    HDebug::Log(kClass, MissingLine(step));
}

// The loading overlay waits for the start-up account request.
void MarkRequestComplete() {
    if (SplashManager::ins != nullptr)
        SplashManager::ins->complateRequest = true;
    else
        LogMissing("SplashManager::complateRequest");
}

// The clock warning of a start or a resume whose time check failed.
void OpenTimeWarning() {
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenTimeWarningWindow();
    else
        LogMissing("HudEvenetHandler::OpenTimeWarningWindow");
}

// A part of a version text as a 16-bit signed number: blanks around it and a sign allowed.
bool ParseVersionPart(std::string_view part, int& value) {
    const std::optional<int> parsed = NumberText::WholeIn(part, -32768, 32767);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// The first three parts of a version text, or false when it does not have three that parse.
bool ParseVersion(std::string_view text, int (&parts)[3]) {
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        if (dot == std::string_view::npos && i < 2) return false;
        if (!ParseVersionPart(text.substr(0, dot), parts[i])) return false;
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return true;
}

}  // namespace

void GameManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // A stored quit time later than the device clock only ever confirms the switch; a clock that
    // went back does not clear it, so the configured value stands.
    const std::optional<int> quitTime =
        ReadStoredInt(PrefsKeyName(ENUM_prefsKeys::TimeInSecondWhenQuitting), kClass);
    if (quitTime && *quitTime > TimeManager::CurrentTime_seconds() &&
        DevelopmentManager::ins != nullptr)
        DevelopmentManager::ins->TimeIsCorrect = true;
}

void GameManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

bool GameManager::TimeIsCorrect() const {
    return Dev().TimeIsCorrect;
}

void GameManager::Start() {
    // The desktop window never dims, so keeping the screen awake needs nothing further here.
    time().targetFrameRate = kTargetFrameRate;
    StartRoutine(SaveDataPeriocdically());
    if (!TimeIsCorrect()) OpenTimeWarning();
    RunStartupLoads();
    if (UserManager* user = UserManager::ins) {
        user->StartRoutine(user->LoadPofileId());
        user->StartRoutine(user->LoadFlagId());
    } else {
        LogMissing("UserManager::LoadPofileId");
        LogMissing("UserManager::LoadFlagId");
    }
    if (SpeedRewardManager::ins != nullptr)
        SpeedRewardManager::ins->LoadLastShowTime();
    else
        LogMissing("SpeedRewardManager::LoadLastShowTime");
    StartRoutine(LateStart());
    StartRoutine(VeryLateStart());
    if (ServerApi::ins != nullptr) {
        auto self = handleAs<GameManager>();
        StartRoutine(ServerApi::ins->LoadUserName([self](bool restored) {
            if (auto* gm = self.get()) gm->OnStartupUserName(restored);
        }));
    } else {
        LogMissing("ServerApi::LoadUserName");
    }
    StartRoutine(ForceRewardHandler());
}

void GameManager::RunLoad(const ManagerSteps::Step& step) {
    const std::string owner = ManagerSteps::ClassOf(step.name);
    try {
        if (!step.run()) LogMissing(step.name);
    } catch (...) {
        notLoaded_.insert(owner);
        throw;
    }
    if (notLoaded_.erase(owner) > 0) skipLogged_.erase(owner);
}

void GameManager::RunStartupLoads() {
    // Each load is guarded on its own: one that fails is logged under its class and the next one
    // still runs, in the list's order.
    for (const auto& step : startupLoads) {
        if (!step.run) {
            LogNotBuiltYet(kClass, step.name);
            continue;
        }
        try {
            RunLoad(step);
        } catch (const std::exception& e) {
            HDebug::Log(ManagerSteps::ClassOf(step.name), e.what());
        } catch (...) {
            HDebug::Log(ManagerSteps::ClassOf(step.name), "unknown exception");
        }
    }
}

void GameManager::RunResumeLoads() {
    for (const auto& step : resumeLoads) {
        if (step.run)
            RunLoad(step);
        else
            LogNotBuiltYet(kClass, step.name);
    }
}

bool GameManager::IsLoaded(const std::string& className) const {
    return !notLoaded_.contains(className);
}

void GameManager::SaveToPrefab() {
    for (const auto& step : saves) {
        const std::string owner = ManagerSteps::ClassOf(step.name);
        if (!IsLoaded(owner)) {
            // Writing now would replace the stored state with values that never held it.
            if (skipLogged_.insert(owner).second)
                HDebug::Log(kClass, step.name + " skipped: the stored state of " + owner +
                                        " did not load");
            continue;
        }
        // Saves run every minute: what is missing or not built is said once in each scene.
        if (!step.run) {
            LogNotBuiltYetOncePerScene(world(), kClass, step.name);
            continue;
        }
        if (!step.run()) SceneLog::Once(world(), kClass, MissingLine(step.name));
    }
}

void GameManager::OnStartupUserName(bool restored) {
    if (!playerInfoRequested_) {
        playerInfoRequested_ = true;
        if (ServerApi::ins != nullptr)
            StartRoutine(ServerApi::ins->GetPlayerInfo());
        else
            LogMissing("ServerApi::GetPlayerInfo");
    }
    if (restored) StartRoutine(SaveGameData());
    MarkRequestComplete();
}

void GameManager::Update() {
    if (engine::Input::of(world()).pointerReleasedThisFrame() && TrashController::ins != nullptr)
        TrashController::ins->HideTrashBin();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveToPrefab();
        CancelAllNotifications();
        SendOfflineNotification();
        if (TimeIsCorrect()) FirebaseAnalytics::LogEvent("Pause_Game");
        return;
    }
    CancelAllNotifications();
    FirebaseAnalytics::LogEvent("Resume_Game");
    if (!TimeIsCorrect()) OpenTimeWarning();
    RunResumeLoads();
    if (InGameTutorial::ins != nullptr)
        InGameTutorial::ins->DeactiveHandObject();
    else
        LogMissing("InGameTutorial::DeactiveHandObject");
    StartRoutine(LateStart());
    StartRoutine(VeryLateStart());
}

void GameManager::OnApplicationQuit() {
    if (saveOnQuit) SaveToPrefab();
    CancelAllNotifications();
    SendOfflineNotification();
}

void GameManager::CancelAllNotifications() {
    if (auto* notifications = world().services().find<engine::LocalNotifications>())
        notifications->cancelAll();
}

double GameManager::NextDailyClaim() const {
    return static_cast<double>(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsTime)) +
           Dev().DailyRewardClaimTime;
}

void GameManager::SendOfflineNotification() {
    CancelAllNotifications();
    GameNotificationsManager* notifications = GameNotificationsManager::ins;
    if (notifications == nullptr) {
        LogMissing("GameNotificationsManager::SendOfflineNotifAndroid");
        return;
    }
    notifications->SendOfflineNotifAndroid(
        "You've been stopped earning 🥺", "Come Back Now To Stop Wasting Money.", "icon_1",
        "icon_offline",
        MemberShipManager::IsMember() ? kMemberOfflineReminderMinutes : kOfflineReminderMinutes,
        "Offline_id");
    // Whole minutes by the network clock, as the daily window counts: a claim due in 1 min 59 s
    // schedules nothing.
    const STRUCT_timeElement left = TimeManager::TimeStampToTimeElement(NextDailyClaim());
    const long long minutes = static_cast<long long>(left.H) * 60 + left.M;
    if (minutes >= 2)
        notifications->SendOfflineNotifAndroid(
            "You're daily reward is ready.", "Click here to claim your daily reward", "icon_1",
            "icon_daily", static_cast<int>(minutes), "DailyReward_Id");
}

bool GameManager::HasReward() {
    const std::string calendar = UplayerPrefs::GetString(ENUM_prefsKeys::dailyRewardData);
    if (calendar.empty() || calendar == UplayerPrefs::kAbsentText) return false;
    if (!DailRewardResult::FromJson(calendar)) {
        HDebug::Log(kClass, "the stored daily-reward calendar does not parse");
        return false;
    }
    return TimeManager::TimeStampToTimeElement(NextDailyClaim()) == STRUCT_timeElement{};
}

bool GameManager::ShowDailyInStartup() {
    const DevelopmentManager& dev = Dev();
    if (!dev.ActivateDailyReward || PlayerLevel::Index() < dev.DailyRewardStartLevel) return false;
    if (UplayerPrefs::GetInt(ENUM_prefsKeys::UpdateGameInfoSet) == UplayerPrefs::kAbsentInt)
        return false;
    if (!HasReward()) return false;
    if (enumRaceType != ENUM_raceType::central) return false;
    if (InGameNotification::ins != nullptr)
        InGameNotification::ins->ShowDailyRewardTag();
    else
        LogMissing("InGameNotification::ShowDailyRewardTag");
    return true;
}

bool GameManager::VersionForcedUpdate(const std::string& appVersion,
                                      const std::string& lastVersion) {
    if (appVersion == lastVersion) return false;
    int app[3];
    int last[3];
    if (!ParseVersion(appVersion, app) || !ParseVersion(lastVersion, last)) return false;
    for (int i = 0; i < 3; ++i) {
        if (app[i] < last[i]) return true;
        if (app[i] > last[i]) return false;
    }
    return false;
}

engine::Routine GameManager::SaveDataPeriocdically() {
    co_await engine::wait::seconds(kSaveInterval);
    // The next round starts before this save, so that a save that throws cannot end the loop.
    StartRoutine(SaveDataPeriocdically());
    SaveToPrefab();
}

namespace {

// The balances, the level with its bar and the player's name, once the loads have run.
void WriteTopBar() {
    GameHudController* bar = GameHudController::ins;
    if (bar == nullptr) return;
    bar->SetGoldQuantitytext(CommonFunctions::GetShowableCoinWithUnit(GoldManager::quantity));
    bar->SetDiamondQuantityText(CommonFunctions::GetShowableCoinWithUnit(DiamondManager::quantity));
    bar->SetCoinText(CommonFunctions::GetShowableCoinWithUnit(CoinManager::quantity));
    if (const LevelManager* level = LevelManager::ins) {
        bar->SetLevelNumber(level->currentLevel.index);
        bar->SetLevelBarGui(level->currentXp, level->currentLevel.xpNeededToNewLevel);
    }
    bar->SetUserNameText();
}

void ShowDailyRewardsIcon() {
    if (HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->dailyRewardsIcon != nullptr)
        HudEvenetHandler::ins->dailyRewardsIcon->setActive(true);
    else
        HDebug::Log(kClass, "no daily-rewards button in the scene");
}

}  // namespace

engine::Routine GameManager::LateStart() {
    co_await engine::wait::seconds(0.1);
    WriteTopBar();
    if (CarProgressManager::ins != nullptr) CarProgressManager::ins->SetProgressBar(false);
    const DevelopmentManager& dev = Dev();
    const bool mainGame = enumRaceType == ENUM_raceType::central;
    if (mainGame && dev.ActivateDailyReward && PlayerLevel::Index() >= dev.DailyRewardStartLevel)
        ShowDailyRewardsIcon();
    // In this order: the decision, with its badge, runs only while the first two hold.
    if (isFirstTimeDailyReward && dev.ActivateDailyReward && ShowDailyInStartup() && mainGame) {
        MustLoadOutsideDaily = false;
        if (InGameNotification::ins != nullptr) InGameNotification::ins->ShowDailyRewardTag();
        if (HudEvenetHandler::ins != nullptr)
            HudEvenetHandler::ins->OpenDailyRewardsWindow();
        else
            LogMissing("HudEvenetHandler::OpenDailyRewardsWindow");
    } else {
        DailyRewardsManager::dailyStartupHandled = true;
        MustLoadOutsideDaily = true;
    }
    isFirstTimeDailyReward = false;
}

engine::Routine GameManager::VeryLateStart() {
    if (enumRaceType == ENUM_raceType::central) {
        co_await engine::wait::seconds(1);
        if (UnlockedIemGuiController::ins != nullptr)
            UnlockedIemGuiController::ins->SetGuiItem(UnlockedIemGuiController::kLevelFeatures);
        else
            LogMissing("UnlockedIemGuiController::SetGuiItem");
    }
    if (TimeIsCorrect()) {
        isRunnningGame = false;
        if (EarningBoosterManager::ins != nullptr)
            EarningBoosterManager::ins->LoadRemainingTime();
        else
            LogMissing("EarningBoosterManager::LoadRemainingTime");
    }
}

engine::Routine GameManager::SaveGameData() {
    co_await engine::wait::seconds(2);
    if (enumRaceType != ENUM_raceType::central)
        MarkRequestComplete();
    else if (RestoreGameDataManager::ins != nullptr)
        RestoreGameDataManager::ins->SaveGameData();
    else
        LogMissing("RestoreGameDataManager::SaveGameData");
}

void GameManager::ReturnToMain() {
    StartRoutine(LoadToMain());
}

engine::Routine GameManager::LoadToMain() {
    SaveToPrefab();
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenLoadingPage(false);
    else
        LogMissing("HudEvenetHandler::OpenLoadingPage");
    // Real time: leaving an event whose clock was stopped must still get home.
    co_await engine::wait::realSeconds(2);
    world().scenes().loadSceneAsync("mainScene");
}

void GameManager::LoadMainScene() {
    auto& scenes = world().scenes();
    scenes.loadScene(scenes.activeSceneIndex());
}

void GameManager::RestartGame() {
    LoadMainScene();
}

void GameManager::ManualExitGame() {
    if (TimeIsCorrect()) SaveToPrefab();
    FirebaseAnalytics::LogEvent("Exit_Game");
    if (enumRaceType != ENUM_raceType::central)
        StartRoutine(LoadToMain());
    else
        QuitGame();
}

void GameManager::QuitGame() {
    world().quit();
}

void GameManager::LoadEventScene() {
    SaveToPrefab();
    if (GooglePlayServiceManager::ins != nullptr)
        GooglePlayServiceManager::ins->UnlockAchievement("Event", 100);
    world().scenes().loadScene("eventscene-new");
}

void GameManager::LoadSceneEvent() {
    world().scenes().loadScene("event-ab");
}

engine::Routine GameManager::ForceRewardHandler() {
    co_await engine::wait::seconds(kForceRewardFirstWait);
    while (true) {
        ReportForceReward();
        co_await engine::wait::seconds(kForceRewardInterval);
    }
}

void GameManager::ReportForceReward() {
    // A reported amount that waits for its popup is not reported again.
    if (forceRewardPaying_) return;
    const auto amounts =
        ForceRewardQueue::Parse(UplayerPrefs::GetString(ENUM_prefsKeys::ForceReward));
    if (amounts.empty()) return;
    if (ServerApi::ins == nullptr) {
        LogMissing("ServerApi::ForceRewardReport");
        return;
    }
    const int amount = amounts.back();
    const std::size_t position = amounts.size() - 1;
    const long serial = ++forceRewardReports_;
    auto self = handleAs<GameManager>();
    StartRoutine(ServerApi::ins->ForceRewardReport(
        std::to_string(amount), "1",
        [self, amount, position, serial](bool success, std::string message) {
            // Read again: the server settings may have queued more while the report was out.
            const std::string queue = UplayerPrefs::GetString(ENUM_prefsKeys::ForceReward);
            if (!success) {
                UplayerPrefs::SetString(ENUM_prefsKeys::ForceReward,
                                        ForceRewardQueue::Format(ForceRewardQueue::Parse(queue)));
                HDebug::Log(kClass, "forced reward not reported: " + message);
                return;
            }
            // Without the scene the amount stays queued and is reported and paid at the next
            // start. A late answer to a report sent before the one that paid changes nothing.
            GameManager* gm = self.get();
            if (gm == nullptr || gm->forceRewardPaying_ || serial <= gm->forceRewardSettled_)
                return;
            gm->forceRewardSettled_ = gm->forceRewardReports_;
            gm->forceRewardPaying_ = true;
            gm->forceRewardPosition_ = position;
            gm->StartRoutine(gm->GiveForceReward(amount));
        }));
}

engine::Routine GameManager::GiveForceReward(int rewardDiamonds) {
    if (pages.allPagesDeactive) {
        while (!pages.allPagesDeactive()) co_await engine::wait::nextFrame();
    } else {
        LogMissing("TouchController::AllPagesDeactive");
    }
    if (!pages.showRewards) {
        // Nothing can pay it in this scene: it stays queued, unreported, until the next start.
        LogMissing("CongratulatonManeger::ShowRewards");
        co_return;
    }
    const std::size_t position = forceRewardPosition_;
    auto self = handleAs<GameManager>();
    auto done = std::make_shared<bool>(false);
    pages.showRewards(rewardDiamonds, [self, rewardDiamonds, position, done] {
        if (*done) return;
        *done = true;
        GameManager* gm = self.get();
        // The piece leaves the queue only once the credited diamonds are stored: a stop before
        // the next save would otherwise lose a reward the server counts as paid. When they cannot
        // be stored it stays queued, unreported for the rest of the session, and is paid again at
        // the next start.
        if (DiamondManager::ins == nullptr ||
            (gm != nullptr && !gm->IsLoaded("DiamondManager"))) {
            HDebug::Log(kClass, "the forced reward cannot be stored; it stays queued");
            return;
        }
        DiamondManager::ins->SaveDiamondQuantity();
        const std::string queue = UplayerPrefs::GetString(ENUM_prefsKeys::ForceReward);
        UplayerPrefs::SetString(ENUM_prefsKeys::ForceReward,
                                ForceRewardQueue::RemovePaid(queue, rewardDiamonds, position));
        if (gm != nullptr) gm->forceRewardPaying_ = false;
    });
}
