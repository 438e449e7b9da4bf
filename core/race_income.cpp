/*
 * Asks the installed source for the income, logging a missing one.
 */
#include "core/race_income.h"

#include "core/not_built_yet.h"

double RaceIncome::PerSecond() {
    if (source) return source();
    LogNotBuiltYet("RaceIncome", "RacePathManager::incomePerSec");
    return 0;
}
