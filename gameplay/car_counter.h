#pragma once

#include <string>
#include <vector>

#include "core/enum_race_type.h"
#include "engine/behaviour.h"

// How many cars of each level the player has produced, separately for the main game and the two
// kinds of event game, and how many merges since the last reset. Quests read these counts.
//
// Car levels count from 1: entry level - 1. A level outside 1 to an array's length is neither
// read (0) nor counted.
class CarCounter : public engine::Behaviour {
  public:
    static inline CarCounter* ins = nullptr;

    static constexpr int kEventCarLevels = 15;
    // The main game counts produced cars only from this level index on.
    static constexpr int kFirstCountingLevel = 8;

    std::vector<int> counterCentralCar;  // CarRepository::carsLength entries, made in Awake
    std::vector<int> counterSpaceCar = std::vector<int>(kEventCarLevels, 0);
    std::vector<int> counterThunderCar = std::vector<int>(kEventCarLevels, 0);
    int drovalen = 0;  // merges since the last reset

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "CarCounter"; }

    // The count of that level for the race type; 0 for a level outside the array.
    int GetCountCarByIndex(int level, ENUM_raceType raceType) const;
    // One more car of that level: always in the event arrays; in the main game only from level
    // index 8, followed by the achievement badge's re-check.
    void SetCountCarByIndex(int level, ENUM_raceType raceType);
    void SetCountDrovalen();
    void ResetDrovalen();

    // "carCount" holds the main array, "carCount_e" the array of the running event kind (both as
    // JSON arrays of integers), followed by the stored counts past the array's length; "Drovalen"
    // the merge count in both games. Without a car table only the merge count is written.
    void SaveCarCounter();
    // An absent text clears the array. A text that is not a JSON array of integers is logged and
    // read as absent. Elements past the array's length are kept for the save. An absent or
    // unreadable merge count is 0.
    void LoadCarCounter();

  private:
    std::vector<int> storedBeyondTable_;

    std::vector<int>* ArrayOf(ENUM_raceType raceType);
    const std::vector<int>* ArrayOf(ENUM_raceType raceType) const;
};
