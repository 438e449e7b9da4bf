#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

// What a player would call their game, read from the live main scene: the balances, the level
// and its experience, the highest unlocked car, the buy button's car and price, the board's book
// (cars by slot, racing slots), the racing cars and the box queue. Balances are kept as the game
// holds them; the store keeps them as whole numbers, so compare them rounded across a restart.
struct GameSnapshot {
    double coins = 0;
    double totalCoinEarned = 0;
    double gold = 0;
    double diamonds = 0;
    int level = 0;
    double xp = 0;
    int highestCar = 0;
    int buttonCar = 0;
    double buttonPrice = 0;
    std::string board;   // slot -> car level, in the book's order
    std::string racing;  // racing slots
    int carsInRace = 0;
    std::string queue;  // the box queue, as stored

    // Reads the managers of the running main scene; a missing manager leaves its fields at 0.
    static GameSnapshot Take();

    nlohmann::json ToJson() const;
};

// The snapshot as one line of JSON, for failure messages.
std::string Describe(const GameSnapshot& snapshot);

// The main scene is playable: no loading overlay is up, the lot stands with its saved cars, the
// race seats are up and the buy button shows its car.
bool MainScenePlayable();

// The board shows a merge under way: the pair waiting for its new car, or a parked car playing a
// move of its animator (a merge shake, a pop-in).
bool BoardShowsAMerge(engine::World& world);

// The board shows nothing under way and takes a gesture: its gate is open, no merge waits for its
// new car, and no parked car is merging, flying to its slot or playing a move of its animator
// (a pop-in, a merge shake).
bool BoardAtRest(engine::World& world);

// Stores a game whose guided tour is over (the tour table's closing row), for scene tests of the
// board and the windows that a new game's tour would cover or hold. The store must be configured
// (UplayerPrefs::Configure) before.
void StoreTourOver();
