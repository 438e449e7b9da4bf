#pragma once

#include <string>
#include <vector>

#include "core/enum_item_state.h"
#include "core/enum_race_type.h"
#include "core/struct_car.h"
#include "core/struct_order.h"
#include "engine/behaviour.h"

// The car table and the car-order table of the running scene, with the player's purchase counts,
// the highest unlocked car level and the permanent boosts applied to the rows.
//
// Car levels count from 1; row k of `cars` is car level k + 1. The tables are static so that any
// code reads them; they are parsed anew by every repository that wakes (each scene load), and
// LoadCarLatestCosts then restores the scene kind's counts and boosts.
//
// `lastFreeCar` stays within 1 and the smaller of the two tables' row counts: it is clamped at
// load, on every set, and again wherever it picks a row, because the show-room grant raises the
// static field directly. No lookup reads past either table; an empty table gives empty rows.
class CarRepository : public engine::Behaviour {
  public:
    static inline CarRepository* ins = nullptr;
    static inline std::vector<STRUCT_car> cars;
    static inline std::vector<STRUCT_order> carOrder;
    static inline int lastFreeCar = 1;
    static inline int carsLength = 0;

    // Set in the scene before the object wakes.
    std::string carAssetsUrl = "Jsons/REPO_cars";
    std::string carOrderAssetsUrl = "Jsons/REPO_carOrder";
    ENUM_raceType gameType = ENUM_raceType::central;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CarRepository"; }

    // The creation step: reads both tables, fixes the rows up and sets `carsLength`.
    void LoadTables();

    // A copy of car level `carIndex`'s row; a level outside 1..carsLength gives car level 1's
    // row, and an empty table a row with `index` -1.
    static STRUCT_car GetCarByIndex(int carIndex);
    static void SetLastFreeCar(int carIndex);
    // Recomputes every row's shop state from its level and `lastFreeCar`.
    static void SetItemState();
    static STRUCT_car GetButtonCar();
    // The car of the free-car ad button.
    static STRUCT_car GetVideoButtonCar();
    // The highest car level sold for diamonds; none gives a row with `index` -1 and zero fields.
    static STRUCT_car GetLastByDiamondCar();
    // Counts one more coin purchase of that car level; a level outside the table is logged and
    // ignored.
    static void AddToBeingBought(int carIndex);
    // The car-order row of the highest unlocked car level.
    static STRUCT_order GetGift();

    // Sets every row's coin earning from its base and the current race-earning step.
    static void IncreaseCurrentCarsEarning();
    // Sets every row's speed for the all-cars speed level about to be bought (current level + 1),
    // with the membership's 50 % on top for a member.
    static void UpdateCarsSpeed();
    // Raises every row's speed by 50 % when the membership starts.
    static void MemberShipCarsSpeed();

    // Restores `lastFreeCar` and the purchase counts of the running scene kind and applies the
    // earning step, the speed upgrade and the membership to the rows as parsed, so calling it
    // again gives the same values. A stored counts text that does not parse is logged and read
    // as absent.
    static void LoadCarLatestCosts();
    // Writes `lastFreeCar` and the counts; nothing while no car table is loaded, or while the
    // stored progress has not been read onto the tables of the last parse. Progress that
    // the tables are too short for (a stored level above them, counts past the car table) is
    // written back as it was read.
    static void SaveCarLatestCosts();

    // The largest value `lastFreeCar` may take with the loaded tables (at least 1).
    static int HighestCarLevel();

  private:
    static int clampedLastFreeCar();
    static const STRUCT_order& orderRow(int row);
    void assignViews();

    // The rows as the last load left them, before counts and boosts; the boosts start from here.
    static inline std::vector<STRUCT_car> parsedCars_;
    // What the last load read of the progress that the tables may be too short for: the stored
    // highest unlocked level, and the purchase counts past the car table's rows.
    static inline int storedLastFreeCar_ = 1;
    // The stored progress was read onto the tables of the last parse; before that a save would
    // write the table defaults over it.
    static inline bool progressLoaded_ = false;
    static inline std::vector<int> countsBeyondTable_;
};
