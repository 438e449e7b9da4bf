#pragma once

#include "core/game_manager.h"

// The board's placement offsets and drop-search reaches, as the game manager of the scene holds
// them, or their defaults in a scene without one.
struct BoardTuning {
    float xOffset = 0.009f;
    float yOffset = 0.275f;
    float DistanceTolleranceMin = 0;
    float DistanceTolleranceCarMax = 0.7f;
    float DistanceTolleranceParkingMax = 0.7f;
    float DistanceTolleranceStartPointMax = 1;
    float DistanceTolleranceTrashMax = 0.5f;
    float ParkingYOffeset = 0.2f;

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
