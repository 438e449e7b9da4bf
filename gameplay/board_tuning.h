#pragma once

#include "core/board_tuning_defaults.h"
#include "core/game_manager.h"

// The board's placement offsets and drop-search reaches, as the game manager of the scene holds
// them, or their defaults in a scene without one.
struct BoardTuning {
    float xOffset = BoardTuningDefaults::xOffset;
    float yOffset = BoardTuningDefaults::yOffset;
    float DistanceTolleranceMin = BoardTuningDefaults::DistanceTolleranceMin;
    float DistanceTolleranceCarMax = BoardTuningDefaults::DistanceTolleranceCarMax;
    float DistanceTolleranceParkingMax = BoardTuningDefaults::DistanceTolleranceParkingMax;
    float DistanceTolleranceStartPointMax = BoardTuningDefaults::DistanceTolleranceStartPointMax;
    float DistanceTolleranceTrashMax = BoardTuningDefaults::DistanceTolleranceTrashMax;
    float ParkingYOffeset = BoardTuningDefaults::ParkingYOffeset;

    static BoardTuning Current() {
        BoardTuning t;
        if (const GameManager* gm = GameManager::ins) {
            t.xOffset = gm->xOffset;
            t.yOffset = gm->yOffset;
            t.DistanceTolleranceMin = gm->DistanceTolleranceMin;
            t.DistanceTolleranceCarMax = gm->DistanceTolleranceCarMax;
            t.DistanceTolleranceParkingMax = gm->DistanceTolleranceParkingMax;
            t.DistanceTolleranceStartPointMax = gm->DistanceTolleranceStartPointMax;
            t.DistanceTolleranceTrashMax = gm->DistanceTolleranceTrashMax;
            t.ParkingYOffeset = gm->ParkingYOffeset;
        }
        return t;
    }
};
