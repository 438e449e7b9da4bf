/*
 * Keeps the bought earning steps of the upgrade shop and spreads a purchase to the cars and the
 * race. Rows and bought position live in one step table, to which the methods forward, converting
 * between the enumeration and its number. Awake reads the rows, while the bought position comes
 * back through a separate restore call. OwnItem does not call the save method, so storing a
 * purchase is a step of its own.
 */
#include "core/race_earning_increase_repository.h"

#include "core/car_repository.h"
#include "core/table_loader.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "gameplay/race_path_limitation_manager.h"
#include "gameplay/race_path_manager.h"

namespace {

std::string_view sceneKey() {
    // Restoring and saving both take their key from here, so they cannot drift apart within one
    // scene kind.
    return UplayerPrefs::SceneKey(ENUM_prefsKeys::EarningIncrease,
                                  ENUM_eventPrefsKeys::EarningIncrease_e);
}

}  // namespace

void RaceEarningIncreaseRepository::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    LoadFromJson();
}

void RaceEarningIncreaseRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void RaceEarningIncreaseRepository::setItems(std::vector<STRUCT_shopItemProps> items) {
    table_.setRows(std::move(items));
}

ENUM_raceEarningPercentages RaceEarningIncreaseRepository::lastIsOwnedIndex() const {
    return static_cast<ENUM_raceEarningPercentages>(table_.lastIsOwnedIndex());
}

void RaceEarningIncreaseRepository::setLastIsOwnedIndex(ENUM_raceEarningPercentages step) {
    table_.setLastIsOwnedIndex(static_cast<int>(step));
}

void RaceEarningIncreaseRepository::LoadFromJson() {
    table_.load(world(), assetUrl, TableLoader::ObjectTablesFromEventContent(gameObject()));
}

void RaceEarningIncreaseRepository::OwnItem(ENUM_raceEarningPercentages step) {
    // A false result ends the call before any earnings change, and so does the exception for an
    // owned step.
    if (!table_.own(static_cast<int>(step),
                    "CUSTOM ERROR! cant buy increasement that was bought before!"))
        return;
    // The cars' table earnings first: the race track's updates read them.
    CarRepository::IncreaseCurrentCarsEarning();
    // The purchase also holds without a race track, so each manager is updated only if present.
    if (auto* seats = RacePathLimitationManager::ins) {
        // Read after the purchase, so this is the index of the new step.
        seats->ChangeFlagAndSignsColor(GetCurrenItem().index);
        seats->GenerateACompleteStatistic(true);
    }
    if (auto* race = RacePathManager::ins) {
        // The cars come first, so that the coins per second are worked out from the raised
        // earnings.
        race->UpdateRaceCarsEarning();
        race->CalculateCoinPerSec();
    }
}

STRUCT_shopItemProps RaceEarningIncreaseRepository::GetCurrenItem() const {
    STRUCT_shopItemProps none;
    none.index = -1;
    return table_.current(none);
}

STRUCT_shopItemProps RaceEarningIncreaseRepository::GetItemByIndex(int position) const {
    return table_.at(position);
}

void RaceEarningIncreaseRepository::LoadLastIsOwnedearningIncreasement() {
    table_.restore(sceneKey());
}

void RaceEarningIncreaseRepository::SaveLastIsOwnedEarningIncreasement() const {
    table_.save(sceneKey());
}
