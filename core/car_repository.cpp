/*
 * Reads the car and car-order tables, then rebuilds the car rows from a kept parsed copy, the
 * stored progress and the percentage boosts. Awake fills the static tables and marks the progress
 * as not loaded; LoadCarLatestCosts has to follow before SaveCarLatestCosts will write. The button
 * and gift lookups clamp lastFreeCar and use it to pick a car-order row. Shop states are stored in
 * the rows, so a new lastFreeCar shows there only after SetItemState has run again.
 */
#include "core/car_repository.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "boosters/tycoon_booster_manager.h"
#include "core/development_manager.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/race_earning_increase_repository.h"
#include "core/stored_counts.h"
#include "core/stored_int.h"
#include "core/stored_text.h"
#include "core/table_loader.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "online/asset_bundle_new_loader.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "CarRepository";

bool IsMember() {
    return MemberShipManager::IsMember();
}

// Percentage of the bought race-earning step; 0 while none is bought.
double EarningPercentage() {
    const auto* steps = RaceEarningIncreaseRepository::ins;
    return steps != nullptr ? steps->GetCurrenItem().percentage : 0;
}

// The all-cars speed upgrade's percentages at its bought level: current and next (3 % a level).
std::pair<float, float> SpeedUpgradePercentages() {
    const auto* tycoon = TycoonBoosterManager::ins;
    const int level = tycoon != nullptr ? tycoon->allPlanesSpeedCurrentLevel : 0;
    return TycoonBoosterManager::CalculatePercentage(level, 3);
}

// The server switch that sells the ad button's car for diamonds; off without server settings.
bool CarButtonByGem() {
    return GameConfig::Ins != nullptr && GameConfig::Ins->isGetCarbuttonByGem;
}

// The event content's views when it has been downloaded; none otherwise.
const AssetBundleNewLoader* EventViews() {
    const auto* content = AssetBundleNewLoader::ins;
    // One filled list is enough to count as downloaded; assignViews gives empty paths for what the
    // other lacks.
    if (content == nullptr || (content->TopDown.empty() && content->Isometric.empty()))
        return nullptr;
    return content;
}

// Picks the shop state of car level n, with L the highest unlocked level and N the number of cars.
// Levels 1 to 4 of L have their own cases; from 5 on the distance below L decides. With L = 10 and
// N = 20, car levels 9 and 10 are lockedByInfo, 7 and 8 byDiamond, 6 byWatchingAd, and 1 to 5
// interactable.
ENUM_itemState stateFor(int n, int L, int N) {
    using S = ENUM_itemState;
    if (n > L) return S::lockedUnknown;
    switch (L) {
        case 1:
            return S::interactable;
        case 2:
            return n == 2 ? S::byDiamond : S::interactable;
        case 3:
            return n >= 2 ? S::byDiamond : S::interactable;
        case 4:
            if (n == 4) return S::lockedByInfo;
            return n >= 2 ? S::byDiamond : S::interactable;
        default:
            break;
    }
    // With the whole table unlocked nothing is lockedByInfo: for L = N = 20, levels 19 and 20 are
    // byDiamond and 18 is byWatchingAd. An L of 1 to 4 has already returned from the switch, even
    // when it equals N.
    if (L == N) {
        if (n >= N - 1) return S::byDiamond;
        return n == N - 2 ? S::byWatchingAd : S::interactable;
    }
    if (n >= L - 1) return S::lockedByInfo;
    if (n >= L - 3) return S::byDiamond;
    // For L from 5 to 7 the level L - 4 stays interactable; the first ad car is level 4, at L = 8.
    if (L >= 8 && n == L - 4) return S::byWatchingAd;
    return S::interactable;
}

// The stored purchase counts, or none when absent or not a list of counts (the table's stay).
std::optional<std::vector<int>> storedCounts(std::string_view key) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    return StoredCounts::Parse(key, text, kClass);
}

}  // namespace

void CarRepository::Awake() {
    // A duplicate must not reach LoadTables: the tables are static, and a second parse would drop
    // the counts and boosts already applied to them.
    if (!engine::claimSingleton(ins, this)) return;
    LoadTables();
}

void CarRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CarRepository::LoadTables() {
    const bool fromEventContent = TableLoader::SceneTablesFromEventContent();
    cars = TableLoader::load<STRUCT_car>(world(), carAssetsUrl, fromEventContent, kClass);
    carOrder =
        TableLoader::load<STRUCT_order>(world(), carOrderAssetsUrl, fromEventContent, kClass);
    for (size_t k = 0; k < cars.size(); ++k) {
        // The index counts from 0, so the car level is index + 1, as SetItemState computes it.
        cars[k].index = static_cast<int>(k);
        if (!fromEventContent) cars[k].initialSpeed = cars[k].movementSpeed;
    }
    assignViews();
    carsLength = static_cast<int>(cars.size());
    if (!cars.empty() && carOrder.size() < cars.size())
        engine::Log::write(kClass, "the car-order table \"" + carOrderAssetsUrl + "\" has " +
                                       std::to_string(carOrder.size()) + " rows for " +
                                       std::to_string(cars.size()) + " cars");
    // Copied after the indexes, base speeds and views are set, because LoadCarLatestCosts starts
    // again from this copy and would otherwise lose them.
    parsedCars_ = cars;
    lastFreeCar = clampedLastFreeCar();
    // The fresh rows carry no stored counts, so saving stays blocked until LoadCarLatestCosts has
    // run.
    progressLoaded_ = false;
}

void CarRepository::assignViews() {
    const bool eventScene = GameManager::enumRaceType != ENUM_raceType::central;
    const bool fromEventContent = TableLoader::SceneTablesFromEventContent();
    const auto* content = fromEventContent ? EventViews() : nullptr;
    if (content != nullptr) {
        const auto* topDown = &content->TopDown;
        const auto* isometric = &content->Isometric;
        if (topDown->size() < cars.size() || isometric->size() < cars.size())
            engine::Log::write(kClass, "the event content has views for fewer cars than the " +
                                           std::to_string(cars.size()) + " of its car table");
        for (size_t k = 0; k < cars.size(); ++k) {
            // A car past the end of a view list gets an empty path: with 8 views for 10 cars, cars
            // 9 and 10 have none.
            cars[k].topDownView = k < topDown->size() ? (*topDown)[k] : std::string();
            cars[k].isometricView = k < isometric->size() ? (*isometric)[k] : std::string();
        }
        return;
    }
    // Shipped views: "Prefabs/Cars/car1/topDown" for car level 1; the event scene run from the
    // shipped data (the event test switch, or no event content) has motors instead.
    const std::string folder = eventScene ? "Motors" : "Cars";
    const std::string stem = eventScene ? "motor" : "car";
    for (size_t k = 0; k < cars.size(); ++k) {
        const std::string base = "Prefabs/" + folder + "/" + stem + std::to_string(k + 1);
        cars[k].topDownView = base + "/topDown";
        cars[k].isometricView = base + "/isometric";
    }
}

int CarRepository::HighestCarLevel() {
    // The shorter table sets the limit, so 12 order rows for 20 cars stop the unlocking at level
    // 12.
    const size_t rows = std::min(cars.size(), carOrder.size());
    // The floor of 1 also keeps the range in clampedLastFreeCar valid, as std::clamp needs a low
    // bound that is not above the high one.
    return std::max<int>(1, static_cast<int>(rows));
}

// Returns the clamped level without storing it; a caller that wants the field corrected assigns
// the result itself.
int CarRepository::clampedLastFreeCar() {
    return std::clamp(lastFreeCar, 1, HighestCarLevel());
}

// Rows count from 0, so the row of a car level is level - 1. The reference may point into carOrder
// and does not outlive the next LoadTables, so use or copy it at once.
const STRUCT_order& CarRepository::orderRow(int row) {
    // Car level 1 for both boxes and button when there is no car-order table at all.
    static const STRUCT_order kFallback{1, 0, 1};
    if (carOrder.empty()) return kFallback;
    // A negative row becomes 0 before the conversion to size_t, which would turn it into a huge
    // number and select the last row. With 20 rows, -1 gives row 0 and 25 gives row 19.
    return carOrder[std::clamp<size_t>(row < 0 ? 0 : row, 0, carOrder.size() - 1)];
}

STRUCT_car CarRepository::GetCarByIndex(int carIndex) {
    if (cars.empty()) {
        engine::Log::write(kClass, "no car table is loaded; car level " + std::to_string(carIndex) +
                                       " has no row");
        STRUCT_car none;
        // The -1 tells this empty row from car level 1, whose index is 0.
        none.index = -1;
        return none;
    }
    if (carIndex < 1 || carIndex > static_cast<int>(cars.size())) return cars[0];
    return cars[carIndex - 1];
}

void CarRepository::SetLastFreeCar(int carIndex) {
    // The unchecked value goes into the field first because clampedLastFreeCar reads the field and
    // takes no argument.
    lastFreeCar = carIndex;
    const int clamped = clampedLastFreeCar();
    if (clamped != carIndex)
        engine::Log::write(kClass, "car level " + std::to_string(carIndex) +
                                       " is outside the car tables; unlocked up to " +
                                       std::to_string(clamped));
    lastFreeCar = clamped;
}

void CarRepository::SetItemState() {
    const int L = clampedLastFreeCar();
    const int N = static_cast<int>(cars.size());
    for (auto& car : cars) car.enumItemState = stateFor(car.index + 1, L, N);
}

STRUCT_car CarRepository::GetButtonCar() {
    // Two lookups: the unlocked level picks an order row, and that row's button value is itself a
    // car level. Level 7 reads row 6.
    return GetCarByIndex(orderRow(clampedLastFreeCar() - 1).button);
}

STRUCT_car CarRepository::GetVideoButtonCar() {
    // The diamond search goes by the states stored in the rows, so SetItemState must have run for
    // the current level.
    if (GameManager::enumRaceType == ENUM_raceType::central && CarButtonByGem())
        return GetLastByDiamondCar();
    // One order row below the one GetButtonCar uses: level 7 reads row 5, while levels 1 and 2
    // both read row 0.
    return GetCarByIndex(orderRow(std::max(clampedLastFreeCar() - 2, 0)).button);
}

STRUCT_car CarRepository::GetLastByDiamondCar() {
    // Goes from the top row down, so the first match is the highest level. With 20 cars and level
    // 10 unlocked that is level 8.
    for (auto it = cars.rbegin(); it != cars.rend(); ++it)
        if (it->enumItemState == ENUM_itemState::byDiamond) return *it;
    STRUCT_car none;
    none.index = -1;
    return none;
}

void CarRepository::AddToBeingBought(int carIndex) {
    if (carIndex < 1 || carIndex > static_cast<int>(cars.size())) {
        engine::Log::write(kClass, "a purchase of car level " + std::to_string(carIndex) +
                                       " is outside the car table; not counted");
        return;
    }
    // Only the live row is raised, not parsedCars_, so a count that was not saved is lost at the
    // next LoadCarLatestCosts.
    ++cars[carIndex - 1].beingBoughtQuantity;
}

STRUCT_order CarRepository::GetGift() {
    return orderRow(clampedLastFreeCar() - 1);
}

// Starts from initialCoinEarning, so repeated calls do not compound: a base of 200 at 15 % gives
// 230 each time.
void CarRepository::IncreaseCurrentCarsEarning() {
    const double p = EarningPercentage();
    for (auto& car : cars)
        car.coinEarning = car.initialCoinEarning + car.initialCoinEarning * p / 100;
}

void CarRepository::UpdateCarsSpeed() {
    // Runs just before the upgrade raises its level, so the level being bought is one above.
    const float s = SpeedUpgradePercentages().second;
    const bool member = IsMember();
    for (auto& car : cars) {
        // Rebuilt from the base speed, with the membership's half added to the already upgraded
        // value: a base of 10 at 6 % gives 10.6, and 15.9 for a member.
        car.movementSpeed = car.initialSpeed + car.initialSpeed * s / 100;
        if (member) car.movementSpeed += car.movementSpeed * 0.5f;
    }
}

void CarRepository::MemberShipCarsSpeed() {
    // Works on the current speed and therefore compounds: 10 becomes 15, and a second call would
    // make it 22.5. Call it once when a membership starts; UpdateCarsSpeed and LoadCarLatestCosts
    // rebuild the speed and include the membership themselves.
    for (auto& car : cars) car.movementSpeed += car.movementSpeed * 0.5f;
}

void CarRepository::LoadCarLatestCosts() {
    const auto lastKey =
        UplayerPrefs::SceneKey(ENUM_prefsKeys::LastFreeCar, ENUM_eventPrefsKeys::LastFreeCar_e);
    const auto countsKey = UplayerPrefs::SceneKey(ENUM_prefsKeys::carBeingBaughtQuantity,
                                                  ENUM_eventPrefsKeys::carBeingBaughtQuantity_e);
    // With no stored level the player starts at car level 1. The value as read is kept beside the
    // clamped lastFreeCar for SaveCarLatestCosts to compare.
    storedLastFreeCar_ = ReadStoredInt(lastKey, kClass).value_or(1);
    SetLastFreeCar(storedLastFreeCar_);
    if (storedLastFreeCar_ > HighestCarLevel())
        engine::Log::write(kClass, "the car tables hold " + std::to_string(HighestCarLevel()) +
                                       " levels; the stored LastFreeCar " +
                                       std::to_string(storedLastFreeCar_) + " is kept");

    // A first entry has no counts: the event table's own base speed stays, as the table gives it
    // (the shipped tables took the running speed as their base at parse).
    const bool firstEntry = UplayerPrefs::GetString(countsKey) == UplayerPrefs::kAbsentText;
    const auto counts = storedCounts(countsKey);
    // Cleared on each load, or the next save would append counts left from an earlier one.
    countsBeyondTable_.clear();
    // With 20 rows and 23 stored counts, the last 3 are set aside here.
    if (counts && counts->size() > parsedCars_.size())
        countsBeyondTable_.assign(
            counts->begin() + static_cast<std::ptrdiff_t>(parsedCars_.size()), counts->end());
    const double p = EarningPercentage();
    // The percentage of the level already bought, unlike UpdateCarsSpeed, which takes the next
    // one.
    const float s = SpeedUpgradePercentages().first;
    const bool member = IsMember();
    cars = parsedCars_;
    for (size_t k = 0; k < cars.size(); ++k) {
        STRUCT_car& car = cars[k];
        if (counts && k < counts->size()) car.beingBoughtQuantity = (*counts)[k];
        // Has to come before the boosts: movementSpeed still holds the parsed value here, and a
        // base taken later would contain the upgrade.
        if (!firstEntry) car.initialSpeed = car.movementSpeed;
        car.coinEarning = car.coinEarning + car.coinEarning * p / 100;
        car.movementSpeed = car.movementSpeed + car.movementSpeed * s / 100;
        if (member) car.movementSpeed += car.movementSpeed * 0.5f;
    }
    // The copy from parsedCars_ has replaced the earlier shop states, so they are computed again
    // from the restored lastFreeCar.
    SetItemState();
    progressLoaded_ = true;
}

void CarRepository::SaveCarLatestCosts() {
    // Without a car table the clamped level and the empty counts say nothing about the player;
    // writing them would wipe the stored progress.
    if (cars.empty()) {
        engine::Log::write(kClass, "no car table is loaded; the stored car progress is kept");
        return;
    }
    if (!progressLoaded_) {
        engine::Log::write(kClass, "the stored car progress is not loaded yet; it is kept");
        return;
    }
    // Tables shorter than the stored progress write back what they cannot hold as it was read.
    const bool lastBeyondTables = storedLastFreeCar_ > HighestCarLevel();
    // A stored 25 with tables of 20 levels is written as 25 again, although lastFreeCar was
    // clamped to 20.
    UplayerPrefs::SetInt(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::LastFreeCar, ENUM_eventPrefsKeys::LastFreeCar_e),
        lastBeyondTables ? std::max(storedLastFreeCar_, lastFreeCar) : lastFreeCar);
    nlohmann::json counts = nlohmann::json::array();
    // Table rows first, then the counts set aside, so each count keeps the position of its car
    // level for the next load.
    for (const auto& car : cars) counts.push_back(car.beingBoughtQuantity);
    for (const int count : countsBeyondTable_) counts.push_back(count);
    UplayerPrefs::SetString(UplayerPrefs::SceneKey(ENUM_prefsKeys::carBeingBaughtQuantity,
                                                   ENUM_eventPrefsKeys::carBeingBaughtQuantity_e),
                            counts.dump());
}
