/*
 * Reads the level table when the object wakes, numbers and checks its rows, and then answers
 * lookups from the rows it holds. Both lookups pass their argument through checkedLevel, which
 * raises on an empty table and lifts levels below 1 to 1, so the index level - 1 never falls below
 * the first row. Each lookup handles the upper end itself.
 */
#include "core/level_repository.h"

#include <cmath>
#include <stdexcept>

#include "core/table_loader.h"
#include "engine/log.h"
#include "engine/singleton.h"

namespace {

constexpr const char* kClass = "LevelRepository";

// Empties the table before throwing, so a caller that catches the exception holds no half-checked
// rows and later lookups fail in checkedLevel.
[[noreturn]] void refuse(std::vector<STRUCT_level>& levels, const std::string& why) {
    levels.clear();
    engine::Log::write(kClass, why);
    throw std::runtime_error("CUSTOM ERROR! " + why);
}

}  // namespace

void LevelRepository::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    LoadTable();
}

void LevelRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LevelRepository::LoadTable() {
    levels = TableLoader::load<STRUCT_level>(world(), assetsUrl,
                                             TableLoader::SceneTablesFromEventContent(), kClass);
    if (levels.empty())
        refuse(levels, "the level table \"" + assetsUrl + "\" has no rows; no level can be read");
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k].index = static_cast<int>(k) + 1;
        const double xp = levels[k].xpNeededToNewLevel;
        // Infinity has to be ruled out by name, since it passes xp > 0; NaN and negative values
        // fail as well.
        if (!(std::isfinite(xp) && xp > 0))
            refuse(levels, "the level table \"" + assetsUrl +
                               "\" asks no experience to leave level " + std::to_string(k + 1) +
                               "; every level must need more than 0");
    }
}

int LevelRepository::checkedLevel(int level, const char* operation) const {
    if (levels.empty())
        throw std::runtime_error(std::string("CUSTOM ERROR! ") + operation +
                                 ": the level table is empty");
    if (level < 1) {
        engine::Log::write(kClass, std::string(operation) + "(" + std::to_string(level) +
                                       ") reads level 1; levels count from 1");
        return 1;
    }
    return level;
}

STRUCT_level LevelRepository::GetLevelByIndex(int level) const {
    level = checkedLevel(level, "GetLevelByIndex");
    const int n = static_cast<int>(levels.size());
    if (level <= n) return levels[level - 1];
    STRUCT_level row = levels.back();
    // With 50 rows, level 52 gives 52 - 50 + 1 = 3: three times the last row's coins and
    // experience.
    const double factor = static_cast<double>(level) - n + 1;
    row.index = level;
    row.reward_diamond = 0;
    row.reward_coin *= factor;
    row.xpNeededToNewLevel *= factor;
    return row;
}

int LevelRepository::GetDiamondLevelByIndex(int level) const {
    level = checkedLevel(level, "GetDiamondLevelByIndex");
    if (level > static_cast<int>(levels.size())) return 0;
    return levels[level - 1].reward_diamond;
}
