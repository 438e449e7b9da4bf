#pragma once

// The board's placement offsets and drop-search reaches as the game ships them (world units).
// The game manager starts from these, and a scene without a game manager uses them as they are.
struct BoardTuningDefaults {
    static constexpr float xOffset = 0.009f;
    static constexpr float yOffset = 0.275f;
    static constexpr float DistanceTolleranceMin = 0;
    static constexpr float DistanceTolleranceCarMax = 0.7f;
    static constexpr float DistanceTolleranceParkingMax = 0.7f;
    static constexpr float DistanceTolleranceStartPointMax = 1;
    static constexpr float DistanceTolleranceTrashMax = 0.5f;
    static constexpr float ParkingYOffeset = 0.2f;
};
