#include "core/player_level.h"

#include "core/level_manager.h"

int PlayerLevel::Index() {
    // Before the level manager's load (the offline earnings decide on the daily window at an
    // earlier load) this is the stored level, which the load is about to take.
    return LevelManager::PlayerLevelIndex();
}
