/*
 * Turns fixed tables of manager calls into the lists of steps that load or save the game's state
 * at start-up, on saving, on resume and after a restore. A table entry pairs a "Class::Method"
 * name with a function that looks up the live manager when it runs, not when the list is made.
 * ToSteps copies a table into a vector in table order, so the order of rows here is the order of
 * the steps handed out. Loads used by several lists are defined once as constants; the rest are
 * written inside their table.
 */
#include "core/manager_steps.h"

#include <iterator>

#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/speed_reward_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/car_discount_repository.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/gold_manager.h"
#include "core/level_manager.h"
#include "core/quest_repository.h"
#include "core/race_earning_increase_repository.h"
#include "core/restore_game_data_manager.h"
#include "core/time_manager.h"
#include "core/user_manager.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_counter.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/tutorial_manager.h"
#include "store/ads_counter.h"
#include "store/big_sale_manager.h"

namespace {

// Holds a plain function pointer, which keeps the tables constexpr. The lambdas below convert to
// it only while they capture nothing, so a step that needs a value has to get it at compile time
// or from the manager itself.
struct Entry {
    const char* name;
    bool (*run)();  // null: the manager is not built yet
};

// Calls `op` on the live instance of M; false when the scene has none.
template <class M, class Op>
bool OnInstance(Op op) {
    // Looked up on every run, so a step built before its manager woke still finds it later, and
    // one whose manager is gone answers false and does nothing.
    if (M::ins == nullptr) return false;
    // The result of `op` is dropped: true says that the call was made, not that stored data was
    // found. An exception from the manager passes through to whoever runs the step.
    op(*M::ins);
    return true;
}

// clang-format off
// The loads that the start-up and the resume lists share.
constexpr Entry kLoadRaceEarningIncrease = {"RaceEarningIncreaseRepository::LoadLastIsOwnedearningIncreasement",
     [] { return OnInstance<RaceEarningIncreaseRepository>([](auto& m) { m.LoadLastIsOwnedearningIncreasement(); }); }};
constexpr Entry kLoadTycoonLevel = {"TycoonBoosterManager::LoadCurrentLevelNum",
     [] { return OnInstance<TycoonBoosterManager>([](auto& m) { m.LoadCurrentLevelNum(); }); }};
constexpr Entry kLoadCoins = {"CoinManager::LoadLatestAndTotalCoin",
     [] { return OnInstance<CoinManager>([](auto& m) { m.LoadLatestAndTotalCoin(); }); }};
constexpr Entry kLoadCarDiscount = {"CarDiscountRepository::LoadLastIsOwnedCarDiscount",
     [] { return OnInstance<CarDiscountRepository>([](auto& m) { m.LoadLastIsOwnedCarDiscount(); }); }};
constexpr Entry kLoadBoxQueue = {"BoxManager::LoadBoxQueue",
     [] { return OnInstance<BoxManager>([](auto& m) { m.LoadBoxQueue(); }); }};
constexpr Entry kLoadGold = {"GoldManager::LoadGold",
     [] { return OnInstance<GoldManager>([](auto& m) { m.LoadGold(); }); }};
// Comes before kLoadParkingLot in all three load lists, so the level is already read when the
// lot's cars are loaded. Keep the pair in this order when moving rows.
constexpr Entry kLoadLevel = {"LevelManager::LoadCurrentLevelIndexAndXp",
     [] { return OnInstance<LevelManager>([](auto& m) { m.LoadCurrentLevelIndexAndXp(); }); }};
constexpr Entry kLoadParkingLot = {"ParkingLotManager::LoadDraggableAndUndraggableCarsInTheParking",
     [] { return OnInstance<ParkingLotManager>([](auto& m) { m.LoadDraggableAndUndraggableCarsInTheParking(); }); }};
constexpr Entry kLoadCarCounter = {"CarCounter::LoadCarCounter",
     [] { return OnInstance<CarCounter>([](auto& m) { m.LoadCarCounter(); }); }};
constexpr Entry kLoadQuests = {"QuestRepository::LoadProgressAndStatus",
     [] { return OnInstance<QuestRepository>([](auto& m) { m.LoadProgressAndStatus(); }); }};
// The time-away loads, told whether the game comes back from a pause (true on resume).
template <bool kResume>
constexpr Entry kLoadTimeAway = {"TimeManager::LoadTimeInSecondWhenQuittingAndLatestCoinEstimation",
     [] { return OnInstance<TimeManager>([](auto& m) { m.LoadTimeInSecondWhenQuittingAndLatestCoinEstimation(kResume); }); }};
// The flag is a template parameter because a lambda without captures cannot carry a runtime value.
// Each value makes its own entry, and both entries share one name, so the name alone does not tell
// a resume load from a start-up load.
template <bool kResume>
constexpr Entry kLoadSpeedBoost = {"SpeedBoosterManager::LoadRemainingTime",
     [] { return OnInstance<SpeedBoosterManager>([](auto& m) { m.LoadRemainingTime(kResume); }); }};

// The costs are loaded by a static method, so the instance serves only as the test that the scene
// has a CarRepository; that is why the lambda's parameter has no name.
constexpr Entry kLoadCarCosts = {"CarRepository::LoadCarLatestCosts",
     [] { return OnInstance<CarRepository>([](auto&) { CarRepository::LoadCarLatestCosts(); }); }};
constexpr Entry kLoadDiamonds = {"DiamondManager::LoadDiamondQuantity",
     [] { return OnInstance<DiamondManager>([](auto& m) { m.LoadDiamondQuantity(); }); }};
constexpr Entry kLoadLuckyCharges = {"ChargeLuckyChanceManeger::LoadLastChargeChance",
     [] { return OnInstance<ChargeLuckyChanceManeger>([](auto& m) { m.LoadLastChargeChance(); }); }};

// The longest of the load lists: the restored-data flag, the watched-ads count, the free-upgrade
// data and the two tutorial steps appear in no other. The tutorial state is loaded before
// CheckBottomPanelActivity, which closes the list. Both time-dependent loads are told false here,
// as the game is starting and not coming back from a pause.
constexpr Entry kStartupLoads[] = {
    kLoadRaceEarningIncrease,
    kLoadTycoonLevel,
    kLoadCarCosts,
    {"RestoreGameDataManager::LoadRestoredDataFlag",
     [] { return OnInstance<RestoreGameDataManager>([](auto& m) { m.LoadRestoredDataFlag(); }); }},
    kLoadCoins,
    kLoadTimeAway<false>,
    kLoadCarDiscount,
    kLoadSpeedBoost<false>,
    kLoadBoxQueue,
    kLoadGold,
    kLoadDiamonds,
    kLoadLevel,
    kLoadParkingLot,
    kLoadCarCounter,
    {"AdsCounter::LoadWatchedAdsCount",
     [] { return OnInstance<AdsCounter>([](auto& m) { m.LoadWatchedAdsCount(); }); }},
    kLoadQuests,
    kLoadLuckyCharges,
    {"BigSaleManager::LoadFreeUpgradeData",
     [] { return OnInstance<BigSaleManager>([](auto& m) { m.LoadFreeUpgradeData(); }); }},
    {"TutorialManager::LoadTutorialState",
     [] { return OnInstance<TutorialManager>([](auto& m) { m.LoadTutorialState(); }); }},
    {"TutorialManager::CheckBottomPanelActivity",
     [] { return OnInstance<TutorialManager>([](auto& m) { m.CheckBottomPanelActivity(); }); }},
};

// The save side has a sequence of its own and does not mirror the loads. EarningBoosterManager,
// UserManager and SpeedRewardManager are saved here but have no row in the load lists, while the
// restored-data flag is loaded at start-up and has no save row. A manager that gains stored state
// needs its row added here and in each load list that should read it back.
constexpr Entry kSaves[] = {
    {"RaceEarningIncreaseRepository::SaveLastIsOwnedEarningIncreasement",
     [] { return OnInstance<RaceEarningIncreaseRepository>([](auto& m) { m.SaveLastIsOwnedEarningIncreasement(); }); }},
    {"CarDiscountRepository::SaveLastIsOwnedCarDiscount",
     [] { return OnInstance<CarDiscountRepository>([](auto& m) { m.SaveLastIsOwnedCarDiscount(); }); }},
    {"SpeedBoosterManager::SaveRemainingTime",
     [] { return OnInstance<SpeedBoosterManager>([](auto& m) { m.SaveRemainingTime(); }); }},
    {"EarningBoosterManager::SaveRemainingTime",
     [] { return OnInstance<EarningBoosterManager>([](auto& m) { m.SaveRemainingTime(); }); }},
    {"CarRepository::SaveCarLatestCosts",
     [] { return OnInstance<CarRepository>([](auto&) { CarRepository::SaveCarLatestCosts(); }); }},
    {"UserManager::SaveUserNameAndProfileId",
     [] { return OnInstance<UserManager>([](auto& m) { m.SaveUserNameAndProfileId(); }); }},
    {"GoldManager::SaveGold",
     [] { return OnInstance<GoldManager>([](auto& m) { m.SaveGold(); }); }},
    {"CoinManager::SaveLatestAndTotalCoin",
     [] { return OnInstance<CoinManager>([](auto& m) { m.SaveLatestAndTotalCoin(); }); }},
    {"DiamondManager::SaveDiamondQuantity",
     [] { return OnInstance<DiamondManager>([](auto& m) { m.SaveDiamondQuantity(); }); }},
    {"LevelManager::SaveCurrentLevelIndexAndXp",
     [] { return OnInstance<LevelManager>([](auto& m) { m.SaveCurrentLevelIndexAndXp(); }); }},
    {"ParkingLotManager::SaveDraggableAndUndraggableCarsInTheParking",
     [] { return OnInstance<ParkingLotManager>([](auto& m) { m.SaveDraggableAndUndraggableCarsInTheParking(); }); }},
    {"BoxManager::SaveBoxQueue",
     [] { return OnInstance<BoxManager>([](auto& m) { m.SaveBoxQueue(); }); }},
    {"TimeManager::SaveTimeInSecondWhenQuittingAndLatestCoinEstimation",
     [] { return OnInstance<TimeManager>([](auto& m) { m.SaveTimeInSecondWhenQuittingAndLatestCoinEstimation(); }); }},
    {"TycoonBoosterManager::SaveCurrentLevelNum",
     [] { return OnInstance<TycoonBoosterManager>([](auto& m) { m.SaveCurrentLevelNum(); }); }},
    {"CarCounter::SaveCarCounter",
     [] { return OnInstance<CarCounter>([](auto& m) { m.SaveCarCounter(); }); }},
    {"AdsCounter::SaveWatchedAdsCount",
     [] { return OnInstance<AdsCounter>([](auto& m) { m.SaveWatchedAdsCount(); }); }},
    {"QuestRepository::SaveProgressAndStatus",
     [] { return OnInstance<QuestRepository>([](auto& m) { m.SaveProgressAndStatus(); }); }},
    {"ChargeLuckyChanceManeger::SaveLastChargeChance",
     [] { return OnInstance<ChargeLuckyChanceManeger>([](auto& m) { m.SaveLastChargeChance(); }); }},
    {"BigSaleManager::SaveFreeUpgradeData",
     [] { return OnInstance<BigSaleManager>([](auto& m) { m.SaveFreeUpgradeData(); }); }},
    {"TutorialManager::SaveTutorialState",
     [] { return OnInstance<TutorialManager>([](auto& m) { m.SaveTutorialState(); }); }},
    {"SpeedRewardManager::SaveLastShowTime",
     [] { return OnInstance<SpeedRewardManager>([](auto& m) { m.SaveLastShowTime(); }); }},
};

// Shorter than the start-up list: car costs, diamonds and lucky charges are among the loads left
// out, so these steps do not read them again after a pause. The race earning increase is loaded
// after the coins and the time away here, whereas start-up loads it first.
constexpr Entry kResumeLoads[] = {
    kLoadTycoonLevel,
    kLoadCoins,
    kLoadTimeAway<true>,
    kLoadRaceEarningIncrease,
    kLoadCarDiscount,
    kLoadSpeedBoost<true>,
    kLoadBoxQueue,
    kLoadGold,
    kLoadLevel,
    kLoadParkingLot,
    kLoadCarCounter,
    kLoadQuests,
};

// Follows the resume order and adds the car costs, the diamonds and the lucky charges, which the
// resume list leaves out. The two flags differ: the time-away load is told true, as on resume, and
// the speed boost false, as at start-up.
constexpr Entry kRestoreReloads[] = {
    kLoadTycoonLevel,
    kLoadCoins,
    kLoadTimeAway<true>,
    kLoadRaceEarningIncrease,
    kLoadCarDiscount,
    kLoadSpeedBoost<false>,
    kLoadBoxQueue,
    kLoadCarCosts,
    kLoadGold,
    kLoadDiamonds,
    kLoadLevel,
    kLoadParkingLot,
    kLoadCarCounter,
    kLoadQuests,
    kLoadLuckyCharges,
};
// clang-format on

template <std::size_t N>
std::vector<ManagerSteps::Step> ToSteps(const Entry (&entries)[N]) {
    // N is deduced from the array, so a row added to a table needs no count changed and the
    // reservation always fits exactly.
    std::vector<ManagerSteps::Step> steps;
    steps.reserve(N);
    for (const Entry& e : entries) {
        ManagerSteps::Step step{e.name, nullptr};
        // An entry without a function keeps its name and a null `run`, so the step still appears
        // in the list and can be reported; whoever runs the steps must test `run` first.
        if (e.run != nullptr) step.run = e.run;
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace

// Builds a fresh vector on every call, so a caller may change or reorder its list without
// affecting the constant table or the next caller.
std::vector<ManagerSteps::Step> ManagerSteps::StartupLoads() {
    return ToSteps(kStartupLoads);
}

std::vector<ManagerSteps::Step> ManagerSteps::Saves() {
    return ToSteps(kSaves);
}

std::vector<ManagerSteps::Step> ManagerSteps::ResumeLoads() {
    return ToSteps(kResumeLoads);
}

std::vector<ManagerSteps::Step> ManagerSteps::RestoreReloads() {
    return ToSteps(kRestoreReloads);
}

// Cuts at the first "::", so "CarRepository::LoadCarLatestCosts" gives its first 13 characters,
// "CarRepository". A name without "::" comes back whole, and an empty name stays empty.
std::string ManagerSteps::ClassOf(const std::string& name) {
    const auto colon = name.find("::");
    return colon == std::string::npos ? name : name.substr(0, colon);
}
