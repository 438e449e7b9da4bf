/*
 * Loads the reward calendar, keeps it cached, and pays out claims. EnableDailyReward starts
 * DailyRewardCall, which shows a cached list first and asks the server unless a reply was already
 * taken; TakeDailyRewardList falls back to the shipped table. Whatever the source, the list passes
 * through SetDailyRewardListUI, which caches it and starts the page. A claim runs from
 * OnClickedClaime through AddDataValueToGame to GrantReward and then opens the page routine again.
 * The position and last claim time live in the preferences, so they outlast the scene.
 */
#include "boosters/daily_rewards_manager.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "boosters/earning_booster_manager.h"
#include "boosters/enum_daily_reward_type.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "core/table_loader.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "online/in_game_notification.h"
#include "online/server_api.h"

namespace {

constexpr const char* kClass = "DailyRewardsManager";
// A reward's box count beyond what any lot and queue hold is a damaged list, not a gift.
constexpr int kMaxBoxes = 100;

// Without a DevelopmentManager the default-built settings apply; they are static, so the returned
// reference stays valid.
const DevelopmentManager& Dev() {
    static const DevelopmentManager defaults;
    return DevelopmentManager::ins != nullptr ? *DevelopmentManager::ins : defaults;
}

void CloseLoading() {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
}

// An absent or negative stored position is the first entry.
int StoredPosition() {
    return std::max(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsItem), 0);
}

// Hands the pointer back unchanged, so a caller can log and test it in one condition; a missing
// manager costs that reward but not the ones after it.
template <class T>
T* Need(T* ins, const char* name) {
    if (ins == nullptr) HDebug::Log(kClass, std::string(name) + " is missing; a daily reward is not paid");
    return ins;
}

// Hours of income a coin reward pays (its quantity is not read); 0 for the other types.
int CoinHours(ENUM_dailyRewardType type) {
    switch (type) {
        case ENUM_dailyRewardType::coins4h:
            return 4;
        case ENUM_dailyRewardType::coins24h:
            return 24;
        case ENUM_dailyRewardType::coins48h:
            return 48;
        default:
            return 0;
    }
}

// Read at the claim: five-fold under the earnings booster, doubled under double speed.
double IncomePerSec() {
    if (RacePathManager::ins == nullptr) {
        HDebug::Log(kClass, "RacePathManager is missing; a coin reward pays nothing");
        return 0;
    }
    return RacePathManager::ins->incomePerSec;
}

// Limits a long long to the int range instead of letting it wrap: 2400000000 becomes 2147483647.
int ToStoredSeconds(long long seconds) {
    return static_cast<int>(std::clamp<long long>(seconds, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

void DailyRewardsManager::Awake() {
    if (!engine::claimSingleton(instance, this)) return;
    // The set time marks whether a cache exists, so the text is read only when that time is
    // present; DropCache clears both together.
    if (UplayerPrefs::GetFloat(ENUM_prefsKeys::dailyRewardDataSetTime) != UplayerPrefs::kAbsentFloat)
        dailyRewardsListData = UplayerPrefs::GetString(ENUM_prefsKeys::dailyRewardData);
}

void DailyRewardsManager::Start() {
    FirstTime = true;
}

void DailyRewardsManager::OnDestroy() {
    engine::releaseSingleton(instance, this);
}

void DailyRewardsManager::EnableDailyReward() {
    if (gameInfoFailedGo != nullptr) gameInfoFailedGo->setActive(false);
    if (!resultUILoeded && HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->OpenLoadingPage(false);
    StartRoutine(DailyRewardCall());
}

int DailyRewardsManager::ShownEntries() const {
    if (!dailRewardResult) return 0;
    // Integer division cuts off a partial week: 30 entries give 30 / 7 = 4 weeks, so 28. Fewer
    // than seven entries give 0.
    return static_cast<int>(dailRewardResult->daily.size()) / kDaysPerWeek * kDaysPerWeek;
}

void DailyRewardsManager::DropCache(const char* why) {
    HDebug::Log(kClass, std::string("the cached daily-reward list ") + why + "; it is dropped");
    // The copy in memory must go as well as the stored one, or the next opening would parse the
    // same bad text again.
    dailyRewardsListData.clear();
    UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, UplayerPrefs::kAbsentText);
    UplayerPrefs::SetFloat(ENUM_prefsKeys::dailyRewardDataSetTime, UplayerPrefs::kAbsentFloat);
}

engine::Routine DailyRewardsManager::DailyRewardCall() {
    // This block waits but does not return; once resumed, the routine carries on with the steps
    // below.
    if (!gameObject().activeInHierarchy()) {
        CloseLoading();
        dailyStartupHandled = true;
        co_await engine::wait::nextFrame();
    }
    if (resultDataLoaded && resultUILoeded) {
        CloseLoading();
        co_await engine::wait::nextFrame();
    }
    if (Dev().ActivateDailyReward) {
        // Any stored value but 1 counts as a first run, which is how ResetDailyRewardLocalData
        // takes effect. A last claim time of 0 puts the previous claim at the start of 1970.
        if (UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsFirst) != 1) {
            UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
            UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsTime, 0);
            UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsFirst, 1);
            UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, UplayerPrefs::kAbsentText);
        }
        // A cached list fills the page without waiting for the network; the request below still
        // follows, and a good reply then replaces it.
        if (!dailyRewardsListData.empty() && dailyRewardsListData != UplayerPrefs::kAbsentText) {
            if (auto cached = DailRewardResult::FromJson(dailyRewardsListData)) {
                SetDailyRewardListUI(*cached);
                CloseLoading();
                // Must be cleared before the check further down, which would otherwise close the
                // window that has just been filled.
                FirstTime = false;
            } else {
                DropCache("does not parse");
            }
        }
        if (!resultDataLoaded) {
            if (ServerApi::ins != nullptr)
                ServerApi::ins->StartRoutine(
                    ServerApi::ins->GetDailyRewardsList([](const DailyRewardsUtilities* reply) {
                        // Looks the manager up when the reply arrives instead of capturing this,
                        // because the request runs on ServerApi and can outlast this object.
                        if (instance != nullptr) instance->TakeDailyRewardList(reply);
                    }));
            else
                HDebug::Log(kClass, "ServerApi is missing; the daily-reward list is not asked for");
            if (FirstTime) {
                // The first opening of the scene found no cached list and did not come from the
                // tour: the window closes again and the request fills the cache for next time.
                dailyStartupHandled = true;
                FirstTime = false;
                CloseLoading();
                if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseDailyRewardsWindow();
            }
            FirstTime = false;
        }
    }
    // A list shorter than the one before can leave the position past its end: position 20 with 14
    // shown entries goes back to 0.
    if (dailRewardResult && StoredPosition() >= ShownEntries())
        UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, 0);
    co_await engine::wait::nextFrame();
}

void DailyRewardsManager::TakeDailyRewardList(const DailyRewardsUtilities* reply) {
    FirstTime = false;
    if (reply == nullptr) {
        UseShippedTable();
        return;
    }
    // Set for error replies too, so the server is not asked again in this scene. With no reply at
    // all it stays false, and the next opening tries once more.
    resultDataLoaded = true;
    if (reply->isError || !reply->dailyRewardModel || reply->dailyRewardModel->status != 200) {
        UseShippedTable();
        return;
    }
    SetDailyRewardListUI(reply->dailyRewardModel->result);
    if (gameInfoFailedGo != nullptr) gameInfoFailedGo->setActive(false);
    CloseLoading();
}

void DailyRewardsManager::UseShippedTable() {
    const auto text = TableLoader::loadText(world(), kShippedTable, false, kClass);
    if (!text) return;
    // The table's text is the bare array, so it is wrapped in the object that FromJson expects.
    const auto shipped = DailRewardResult::FromJson("{\"daily\":" + *text + "}");
    if (!shipped) {
        HDebug::Log(kClass, std::string("the shipped table ") + kShippedTable + " does not parse");
        return;
    }
    SetDailyRewardListUI(*shipped);
}

void DailyRewardsManager::SetDailyRewardListUI(const DailRewardResult& rewards) {
    if (gameInfoFailedGo != nullptr) gameInfoFailedGo->setActive(false);
    // Written from the parsed records rather than from the received text, so the cache holds just
    // the members FromJson reads.
    dailyRewardsListData = rewards.ToJson();
    UplayerPrefs::SetString(ENUM_prefsKeys::dailyRewardData, dailyRewardsListData);
    // The value is the last claim time, not the moment of caching. Awake merely compares it with
    // the absent value, so the rounding of large second counts in a float does no harm there.
    UplayerPrefs::SetFloat(ENUM_prefsKeys::dailyRewardDataSetTime,
                           static_cast<float>(UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsTime)));
    // Assigned before the page routine starts, because ShownEntries and the claims work from this
    // copy.
    dailRewardResult = rewards;
    StartRoutine(InitalDailyRewardPage());
}

long long DailyRewardsManager::UnixTimestamp(engine::DeviceClock::TimePoint time) {
    // Floor rounds towards the past on both sides of 1970: half a second before it gives -1, where
    // plain truncation would give 0.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

void DailyRewardsManager::ResetDailyRewardLocalData() {
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsFirst, UplayerPrefs::kAbsentInt);
}

void DailyRewardsManager::OnClickedClaime(int dailyValue) {
    const long long now = UnixTimestamp(TimeManager::NetworkDate());
    const long long last = UplayerPrefs::GetInt(ENUM_prefsKeys::DailyRewardsTime);
    // The interval must be exceeded, not just reached: with an interval of 100 and a last claim at
    // 1000, second 1100 is refused and 1101 passes. Both times are long long, so the subtraction
    // cannot overflow an int.
    if (now - last <= Dev().DailyRewardClaimTime) {
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(kTooEarly, GameHudController::kMessageSeconds);
        else
            HDebug::Log(kClass, "no GameHudController in the scene for the early-claim message");
        return;
    }
    if (InGameNotification::ins != nullptr) InGameNotification::ins->HideDailyRewardTag();
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenLoadingPage(true);
    // Pays and moves the position before EnableDailyReward runs, so the reopened routine works
    // with the new position.
    AddDataValueToGame(dailyValue);
    LogNotBuiltYet("LocalNotificationManager", "SetDaillyRewardNotification");
    EnableDailyReward();
    // The server is told after the reward is paid, and its answer is merely logged; a failed
    // request takes nothing back.
    if (ServerApi::ins != nullptr)
        ServerApi::ins->StartRoutine(ServerApi::ins->StartDailyRewardClaim(dailyValue, [](bool sent) {
            if (sent) HDebug::Log(kClass, "the server took the daily-reward claim");
        }));
}

void DailyRewardsManager::AddDataValueToGame(int day) {
    // Closed before the day is checked, so a claim for a day that does not exist also leaves no
    // loading page open.
    if (HudEvenetHandler::ins != nullptr) {
        HudEvenetHandler::ins->CloseLoadingPage();
        HudEvenetHandler::ins->CloseDailyRewardsWindow();
    }
    // Days count from 1 and the list from 0, so this check must come before the day - 1 lookup
    // below.
    if (!dailRewardResult || day < 1 || day > static_cast<int>(dailRewardResult->daily.size())) {
        HDebug::Log(kClass, "there is no calendar entry " + std::to_string(day));
        return;
    }
    const ResultDaily& entry = dailRewardResult->daily[static_cast<std::size_t>(day - 1)];
    // An entry without rewards leaves the animation flag alone, yet still uses up the claim and
    // moves the calendar on.
    if (!entry.rewards.empty() && HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->playAnimationReward = true;
    for (const ResulRewards& reward : entry.rewards) GrantReward(reward);
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsTime,
                         ToStoredSeconds(UnixTimestamp(TimeManager::NetworkDate())));
    // Entries past the last whole week have no row, so the calendar wraps before them.
    const int next = StoredPosition() + 1;
    // The step starts from the stored position, not from day. With 28 shown entries, position 26
    // moves to 27, and 27 wraps to 0.
    UplayerPrefs::SetInt(ENUM_prefsKeys::DailyRewardsItem, next < ShownEntries() ? next : 0);
}

void DailyRewardsManager::GrantReward(const ResulRewards& reward) {
    // Has to stay ahead of the cast and of the kLabelIcons lookup at the end, which is indexed by
    // type - 1. Unknown types are skipped without a log line.
    if (reward.type < 1 || reward.type > kRewardTypes) return;
    const auto type = static_cast<ENUM_dailyRewardType>(reward.type);
    // Coin types are exempt because their amount comes from CoinHours, so a quantity of 0 still
    // pays.
    if (CoinHours(type) == 0 && reward.quantity < 1) {
        HDebug::Log(kClass, "a daily reward of quantity " + std::to_string(reward.quantity) +
                                " grants nothing");
        return;
    }
    // Boost quantities are minutes: 30 gives 1800 seconds. The product is formed in long long, so
    // a huge quantity is clamped rather than overflowing.
    const int seconds = ToStoredSeconds(static_cast<long long>(reward.quantity) * 60);
    const int boxes = std::min(reward.quantity, kMaxBoxes);
    switch (type) {
        case ENUM_dailyRewardType::earningBoost:
            if (auto* earning = Need(EarningBoosterManager::ins, "EarningBoosterManager"))
                earning->BoostByLuckySpin(seconds, ENUM_RewardItems::bySpine, false);
            break;
        case ENUM_dailyRewardType::speedBoost:
            if (auto* speed = Need(SpeedBoosterManager::ins, "SpeedBoosterManager"))
                speed->BoostSpeed2XByTime(seconds);
            break;
        case ENUM_dailyRewardType::ultimateBox:
            if (auto* box = Need(BoxManager::ins, "BoxManager"))
                box->MakingBonusBoxDailyReward(boxes, ENUM_boxMode::_ultimateBox, 0);
            break;
        case ENUM_dailyRewardType::diamond:
            if (auto* diamonds = Need(DiamondManager::ins, "DiamondManager"))
                diamonds->Add(reward.quantity);
            break;
        case ENUM_dailyRewardType::bonusBox:
            if (auto* box = Need(BoxManager::ins, "BoxManager"))
                box->NewCarForDailyReward(boxes, ENUM_boxMode::_bonusBox, CarRepository::lastFreeCar);
            break;
        case ENUM_dailyRewardType::coins4h:
        case ENUM_dailyRewardType::coins24h:
        case ENUM_dailyRewardType::coins48h:
            // An income of 50 per second under the four-hour type pays 50 * 4 * 3600 = 720000. The
            // product starts with a double, so it is not bound by the int range.
            if (auto* coins = Need(CoinManager::ins, "CoinManager"))
                coins->Add(IncomePerSec() * CoinHours(type) * 3600);
            break;
    }
    // Runs after every case, even when the manager that should have paid was missing. Type 4 reads
    // index 3 and shows icon 7.
    if (auto* box = Need(BoxManager::ins, "BoxManager"))
        box->PlayAnimaitionAndSoundAfterBonusBox(kLabelIcons[static_cast<std::size_t>(reward.type - 1)]);
}
