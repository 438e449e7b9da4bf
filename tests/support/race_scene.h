#pragma once

#include <string>
#include <vector>

#include "core/board_layout.h"
#include "core/struct_car.h"
#include "core/struct_order.h"
#include "gameplay/race_track_builder.h"
#include "tests/support/prefs_scene.h"

class CarController;
class CoinManager;
class EarningBoosterManager;
class LevelManager;
class MemberShipManager;
class SpeedBoosterManager;

// A headless race without a lot: the anchors and parents, the coin balance, the level, the
// membership, both boosters (idle) and the race part of the main scene on a fixture track. The
// track is a closed loop of 40 units that starts at (5, 0) and has its finish line half a lap
// away, at (5, 10), so a car of speed 1 reaches it about 30 s after it starts and every 60 s
// after that. The car table is the fixture's own (put back afterwards).
class RaceSceneTest : public PrefsSceneTest {
  protected:
    struct Row {
        double coinEarning;
        float movementSpeed;
    };

    void SetUp() override;
    void TearDown() override;

    // Car levels 1, 2, ... with these earnings and speeds (initial values equal).
    void UseCars(const std::vector<Row>& rows);
    // Builds the scene with `signs` race seats at the level and lets the column stand.
    void Build(int signs = 5, bool member = false);
    // A racing car of that level for the parked copy in `slot`; it starts with the next frame.
    CarController* Race(int level, int slot);
    // Lap-amount texts showing now.
    int ShowingLapTexts() const;

    static BoardLayout FixtureLayout();

    BoardLayout layout;
    RaceTrackBuilder::Race race;
    CoinManager* coins = nullptr;
    LevelManager* level = nullptr;
    MemberShipManager* membership = nullptr;
    EarningBoosterManager* earnings = nullptr;
    SpeedBoosterManager* speed = nullptr;

  private:
    std::vector<STRUCT_car> savedCars_;
    std::vector<STRUCT_order> savedOrder_;
    int savedLength_ = 0;
    int savedLastFreeCar_ = 1;
};
