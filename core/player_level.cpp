#include "core/player_level.h"

#include "core/not_built_yet.h"

int PlayerLevel::Index() {
    LogNotBuiltYet("PlayerLevel", "LevelManager::currentLevel");
    return 1;
}
