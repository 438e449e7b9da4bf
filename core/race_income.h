#pragma once

#include <functional>

// The race's income in coins per second (RacePathManager::incomePerSec, with the booster factors
// it holds) for the readers outside the board: the save stamp, the offline earnings and the time
// warps. The race track installs `source` while it runs; without one the income is 0.
class RaceIncome {
  public:
    static inline std::function<double()> source;

    static double PerSecond();
};
