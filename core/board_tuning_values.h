#pragma once

// The board's placement offsets and drop-search reaches (world units), with the values the game
// ships. The game manager carries them as its own fields; a scene without one uses the defaults.
struct BoardTuningValues {
    float xOffset = 0.009f;
    float yOffset = 0.275f;
    float DistanceTolleranceMin = 0;
    float DistanceTolleranceCarMax = 0.7f;
    float DistanceTolleranceParkingMax = 0.7f;
    float DistanceTolleranceStartPointMax = 1;
    float DistanceTolleranceTrashMax = 0.5f;
    float ParkingYOffeset = 0.2f;
};
