/*
 * Decides whether buying a car brings up an offer of several, from its distance to the highest
 * unlocked car, a cap on grants and the time since the last show. ShouldShowBigSale does not
 * record a show: the caller does so with UpdateLastShowTime and keeps it with SaveFreeUpgradeData.
 * Times are whole seconds on one scale, so they can be subtracted directly.
 */
#include "store/big_sale_manager.h"

#include <optional>
#include <string>

#include "core/car_repository.h"
#include "core/number_text.h"
#include "core/uplayer_prefs.h"
#include "engine/device_clock.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// Seconds from 0001-01-01 to 1970-01-01, both UTC.
constexpr std::int64_t kUnixEpochFromYearOne = 62135596800;

std::string_view CountKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::FreeUpgradeEarnedTime,
                                  ENUM_eventPrefsKeys::FreeUpgradeEarnedTime_e);
}

std::string_view TimeKey() {
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::LastShowFreeUpgrade,
                                  ENUM_eventPrefsKeys::LastShowFreeUpgrade_e);
}

}  // namespace

void BigSaleManager::Awake() {
    engine::claimSingleton(ins, this);
}

void BigSaleManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

std::int64_t BigSaleManager::NowUtcSeconds() {
    engine::World* world = engine::World::current();
    auto* clock = world ? world->services().find<engine::DeviceClock>() : nullptr;
    // Without a clock the time stands still at the start of 1970.
    if (clock == nullptr) return kUnixEpochFromYearOne;
    return static_cast<std::int64_t>(clock->unixSeconds()) + kUnixEpochFromYearOne;
}

bool BigSaleManager::ShouldShowBigSale(int carLevel) {
    const std::int64_t now = NowUtcSeconds();
    if (earnedTime >= maxEarnedUpgradeTime) {
        // The call that resets the count still answers false; the next one can offer a sale again.
        if (now - lastShowFreeUpgradeTime >= kSecondsPerDay) earnedTime = 0;
        return false;
    }
    if (CarRepository::lastFreeCar < startLevel) return false;
    // With car 12 unlocked, buying car 5 gives d = 7 and 4 cars, car 4 gives 8, car 3 gives 16,
    // and car 2 gives no sale.
    const int d = CarRepository::lastFreeCar - carLevel;
    if (d >= 4 && d <= 7)
        carCount = 4;
    else if (d == 8)
        carCount = 8;
    else if (d == 9)
        carCount = 16;
    else
        return false;
    // carCount is already changed here, even if the interval makes the answer false.
    return now - lastShowFreeUpgradeTime >= freeUpgradeInterval;
}

void BigSaleManager::UpdateLastShowTime() {
    lastShowFreeUpgradeTime = NowUtcSeconds();
}

void BigSaleManager::LoadFreeUpgradeData() {
    const int count = UplayerPrefs::GetInt(CountKey());
    earnedTime = count == UplayerPrefs::kAbsentInt ? 0 : count;
    const std::string time = UplayerPrefs::GetString(TimeKey());
    const std::optional<long long> parsed =
        time == UplayerPrefs::kAbsentText ? std::nullopt : NumberText::Whole(time);
    // A missing or unreadable time reads as now, so the first offer waits a full interval.
    lastShowFreeUpgradeTime = parsed ? *parsed : NowUtcSeconds();
}

void BigSaleManager::SaveFreeUpgradeData() {
    UplayerPrefs::SetInt(CountKey(), earnedTime);
    UplayerPrefs::SetString(TimeKey(), std::to_string(lastShowFreeUpgradeTime));
}
