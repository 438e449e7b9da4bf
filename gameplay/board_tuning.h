#pragma once

#include "core/board_tuning_values.h"
#include "core/game_manager.h"

// The board's placement offsets and drop-search reaches, as the game manager of the scene holds
// them, or their defaults in a scene without one.
struct BoardTuning : BoardTuningValues {
    static BoardTuning Current() {
        BoardTuning t;
        if (const GameManager* gm = GameManager::ins)
            static_cast<BoardTuningValues&>(t) = static_cast<const BoardTuningValues&>(*gm);
        return t;
    }
};
