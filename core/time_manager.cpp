/*
 * Pays the player for time away and supplies the clock readings this needs. Saving writes a time
 * stamp together with the income per second; loading turns the two into a capped absence and a sum
 * of coins. A short pause is paid straight into the balance, while a longer absence or a fresh
 * start goes through OfferOfflineEarning, which leaves the sum in members for the
 * OpenOfflineEarning routine to show later. In the main game, loading also renews an old server
 * token.
 */
#include "core/time_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "boosters/offline_earning_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/development_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/link_call.h"
#include "core/ntp_date.h"
#include "core/stored_int.h"
#include "core/stored_number.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/race_path_manager.h"
#include "online/server_api.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "TimeManager";
using Clock = engine::DeviceClock;

// Seconds from 1970-01-01 to 2010-01-01, and from 0001-01-01 to 1970-01-01, all UTC.
constexpr long long kUnixTo2010 = 1262304000;
constexpr long long kTicksEpochToUnix = 62135596800;
// Days from 1970-01-01 to 2010-01-01.
constexpr long long kDaysUnixTo2010 = 14610;
// Unix stamps beyond this many seconds either way are held there, inside the clock's range.
constexpr double kStampLimit = 9e9;

// Looked up afresh at each call, so no pointer to the clock outlives its world. Null without a
// world or a clock; callers then fall back to a default date.
const Clock* DeviceClock() {
    engine::World* world = engine::World::current();
    const Clock* clock = world ? world->services().find<Clock>() : nullptr;
    if (clock == nullptr) HDebug::Log(kClass, "no device clock in the world; reading 1970-01-01");
    return clock;
}

Clock::TimePoint UtcNow() {
    const Clock* clock = DeviceClock();
    return clock ? clock->utcNow() : Clock::TimePoint{};
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last. For 2010-01-01 that gives y
    // 2009, era 5, yoe 9, doy 306 and doe 3593, so 5 * 146097 + 3593 - 719468 = 14610, the value
    // of kDaysUnixTo2010.
    const long long y = static_cast<long long>(year) - (month <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Saving and loading both take their keys from here and from IncomeKey, so that they agree on
// which pair of entries is used.
std::string_view StampKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::TimeInSecondWhenQuitting,
                                  ENUM_eventPrefsKeys::TimeInSecondWhenQuitting_e);
}

std::string_view IncomeKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::LatestCoinEstimation,
                                  ENUM_eventPrefsKeys::LatestCoinEstimation_e);
}

// RacePathManager::incomePerSec; 0 without a race in the scene.
double RaceIncome() {
    if (RacePathManager::ins != nullptr) return RacePathManager::ins->incomePerSec;
    HDebug::Log(kClass, "no RacePathManager in the scene; the income is 0");
    return 0;
}

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

}  // namespace

TimeManager::TimeManager() : epochStart(std::chrono::seconds(kUnixTo2010)) {}

void TimeManager::Awake() {
    engine::claimSingleton(ins, this);
}

void TimeManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// Counting from 2010 instead of 1970 keeps the seconds inside an int until January 2078. The
// stored quit stamp is in this unit.
int TimeManager::CurrentTime_seconds() {
    const auto since = UtcNow() - Clock::TimePoint(std::chrono::seconds(kUnixTo2010));
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

// Seconds since the year 1, which need 64 bits: the start of 2010 is already 63397900800.
long long TimeManager::CurrentUTCTimeSeconds() {
    const auto unix = std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch());
    return unix.count() + kTicksEpochToUnix;
}

// The number of the local calendar day, with 2010-01-01 as day 0. It changes at local midnight,
// while the second counters above follow UTC.
int TimeManager::Today() {
    const Clock* clock = DeviceClock();
    const engine::LocalDate date = clock ? clock->localDate() : engine::LocalDate{};
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) - kDaysUnixTo2010);
}

engine::DeviceClock::TimePoint TimeManager::NetworkDate() {
    return NTPDate::Instance != nullptr ? NTPDate::Instance->Date() : UtcNow();
}

STRUCT_timeElement TimeManager::TimeStampToTimeElement(double unixTime) {
    // std::clamp would let NaN through, and NaN has no integer value to round to.
    if (std::isnan(unixTime)) return {};
    const double stamp = std::clamp(unixTime, -kStampLimit, kStampLimit);
    const auto target = Clock::TimePoint(
        std::chrono::round<Clock::TimePoint::duration>(std::chrono::duration<double>(stamp)));
    const auto left = target - NetworkDate();
    // A moment that has come or passed reads as zero, so no field is ever negative.
    if (left <= Clock::TimePoint::duration::zero()) return {};
    using std::chrono::duration_cast;
    STRUCT_timeElement element;
    // Hours carry the days, the other two are remainders: 90061 seconds left give H 25, M 1 and S
    // 1.
    element.H = static_cast<int>(duration_cast<std::chrono::hours>(left).count());
    element.M = static_cast<int>(duration_cast<std::chrono::minutes>(left).count() % 60);
    element.S = static_cast<int>(duration_cast<std::chrono::seconds>(left).count() % 60);
    return element;
}

// The stamp and the income belong together: loading multiplies the time since the one by the
// other, so both are written in the same call.
void TimeManager::SaveTimeInSecondWhenQuittingAndLatestCoinEstimation() {
    UplayerPrefs::SetInt(StampKey(), CurrentTime_seconds());
    UplayerPrefs::SetString(IncomeKey(), CommonFunctions::FormatF0(RaceIncome()));
}

// Works out the absence, caps it, prices it and then chooses how to pay. `isPause` tells a return
// from a pause, which may be paid without a window, from a start.
void TimeManager::LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(bool isPause) {
    // A first start has no stamp: nothing is paid and the token is left alone. So does a stamp
    // that is not a whole number (logged): read as 0 it would date the quit to 2010 and pay the
    // whole offline cap.
    const std::optional<int> stamp = ReadStoredInt(StampKey(), kClass);
    if (!stamp) return;
    const double income = StoredNumber::Read(IncomeKey(), UplayerPrefs::kAbsentText, kClass);

    // Widened before subtracting, because the stored stamp can be any int and the difference could
    // overflow one.
    long long away = std::llabs(static_cast<long long>(CurrentTime_seconds()) - *stamp);
    const bool member = MemberShipManager::IsMember();
    // Capped before it is kept and priced, so the window is given the same time that the coins are
    // worked out from.
    away = std::min<long long>(away, member ? kMemberCapSeconds : kCapSeconds);
    absceneSeconds = static_cast<int>(away);

    prize = income * static_cast<double>(away);
    int offlineLevel = 0;
    if (TycoonBoosterManager::ins != nullptr)
        offlineLevel = TycoonBoosterManager::ins->offlineEarningCurrentLevel;
    else
        HDebug::Log(kClass, "no TycoonBoosterManager in the scene; no offline upgrade");
    const float percent =
        TycoonBoosterManager::CalculatePercentage(offlineLevel, kOfflinePercentStep).first;
    // The upgrade and the member bonus are both taken from the plain prize and do not compound.
    // With income 10, 600 seconds and 20 percent, prize is 6000 and coins 7200; a member gets 6000
    // * kMemberBonus on top.
    double coins = prize + prize * percent / 100;
    if (member) coins += prize * kMemberBonus;

    // Too short an absence or no income pays nothing and also brings no start box.
    if (away >= kMinAwaySeconds && prize > 0) {
        if (isPause && away < kPayAtOnceSeconds) {
            if (CoinManager::ins != nullptr)
                CoinManager::ins->Add(coins);
            else
                HDebug::Log(kClass, "no CoinManager in the scene; offline coins not paid");
        } else {
            OfferOfflineEarning(coins, isPause);
        }
        CallLink(links.makingStartRandomBox, kClass, "BoxManager::MakingStartRandomBox",
                 absceneSeconds);
    }
    if (MainGame()) RefreshTokenIfOld();
}

// Locks the board and queues the offline-earnings window, either behind the daily window or
// through OpenOfflineEarning. The coins are not added to the balance here unless the scene has no
// such window.
void TimeManager::OfferOfflineEarning(double coins, bool isPause) {
    // A scene without the offline-earnings window pays the offer at once, as after a short pause,
    // instead of locking the board for a window that never shows.
    if (!links.offlineEarningManager || links.offlineEarningManager() == nullptr) {
        HDebug::Log(kClass, "no offline-earnings window in the scene; offline coins paid at once");
        if (CoinManager::ins != nullptr) CoinManager::ins->Add(coins);
        return;
    }
    CallLink(links.setOpenWindow, kClass, "HudEvenetHandler::openWindow", true);
    CallLink(links.lockUiGame, kClass, "HudEvenetHandler::LockUiGame");
    // The lock is lifted again for the membership window. In the main game OpenOfflineEarning then
    // waits until that window is closed.
    if (AskLink(links.membershipBeforeOfflineEarning, false, kClass,
                "GameConfig::membershipBeforeOfflineEarning")) {
        CallLink(links.unlockUiGame, kClass, "HudEvenetHandler::UnlockUiGame");
        CallLink(links.openMembershipWindow, kClass, "HudEvenetHandler membership window");
    }
    // Kept in members because the window opens frames later, by when the arguments of this call
    // are gone.
    savedParticleShow = !isPause;
    savedPrize = coins;
    // The daily window of this start-up opens first and hands over to this one when it closes.
    // The decision reads the stored level (PlayerLevel): the level is loaded after this.
    bool dailyFirst = false;
    if (GameManager::ins != nullptr) {
        // Without a DevelopmentManager the daily reward counts as switched on.
        const bool activate =
            DevelopmentManager::ins == nullptr || DevelopmentManager::ins->ActivateDailyReward;
        dailyFirst = GameManager::ins->ShowDailyInStartup() &&
                     GameManager::ins->isFirstTimeDailyReward && activate;
    }
    if (dailyFirst)
        CallLink(links.setOfflineAfterDaily, kClass, "HudEvenetHandler::setOfflineAfterDaily");
    else
        StartRoutine(OpenOfflineEarning());
}

// TokenExpTime is used as the day of the last refresh, in the unit of Today(). A value below 1
// means there is no such day, and nothing is done.
void TimeManager::RefreshTokenIfOld() {
    const int refreshed = UplayerPrefs::GetInt(ENUM_prefsKeys::TokenExpTime);
    if (refreshed < 1 || Today() - refreshed < kTokenRefreshDays) return;
    if (ServerApi::ins == nullptr) {
        HDebug::Log(kClass, "the token is old and no ServerApi is in the scene to refresh it");
        return;
    }
    // The server client outlives the scene, so the refresh runs on it.
    ServerApi::ins->StartRoutine(ServerApi::ins->RefreshToken());
}

// Runs across frames: it waits for its turn, unlocks the board and fills the window from the saved
// members.
engine::Routine TimeManager::OpenOfflineEarning() {
    if (MainGame()) {
        // The two waits run one after the other, each asking once per frame. The event game skips
        // both and has only the fixed delay.
        while (AskLink(links.membershipWindowShown, false, kClass, "membership window shown"))
            co_await engine::wait::nextFrame();
        while (AskLink(links.splashShown, false, kClass, "SplashManager page shown"))
            co_await engine::wait::nextFrame();
    }
    co_await engine::wait::seconds(kWindowWaitSeconds);
    CallLink(links.setOpenWindow, kClass, "HudEvenetHandler::openWindow", true);
    // Ends the lock set in OfferOfflineEarning. It comes before the window is looked up, so the
    // board is freed even when there is none.
    CallLink(links.unlockUiGame, kClass, "HudEvenetHandler::UnlockUiGame");
    // Asked for again after the waits, since a pointer taken before them could have gone stale.
    OfflineEarningManager* window =
        AskLink(links.offlineEarningManager, static_cast<OfflineEarningManager*>(nullptr), kClass,
                "GameHudManager::offlineEarningManager");
    if (window != nullptr) window->gameObject().setActive(true);
    CallLink(links.inactiveMouse, kClass, "EventHandleManager::InactiveMouse");
    if (window != nullptr)
        window->SetOfflineErarningPrize(savedPrize, savedParticleShow, absceneSeconds);
}
