#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/enum_box_mode.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "gameplay/box_queue.h"

namespace engine {
class GameObject;
}

// Decides when and where car boxes drop: a random box every makingTime seconds while the lot has
// a free slot (once the loop runs), boxes granted by rewards and offers, boxes for the time the
// game was closed, and in the main game the two kinds of page box (cross-promotion, reward box).
// Grants that find the lot full wait in bonusBoxQueue, which is saved in the main game and placed
// one box per freed slot.
//
// Every box holds a car level from 1 to the car table's last level: a level above it (an ultimate
// box of a high gift) is capped there, since no car above the table exists.
class BoxManager : public engine::Behaviour {
  public:
    static inline BoxManager* ins = nullptr;

    static constexpr double kLoopStartDelay = 3;  // seconds after creation
    static constexpr int kLoopTourStep = 9;       // main game: the tour must be past this step
    static constexpr double kOfflineDelay = 2;
    static constexpr int kUltimateBonus = 4;    // levels above the gift in an ultimate box
    static constexpr float kDropDepth = -0.4f;  // z of a box created above the lot

    int makingTime = 20;  // seconds between two random boxes; also seconds per offline box
    std::vector<boxQueue> bonusBoxQueue;
    // The box pictures, by the sprite column of ENUM_boxMode (SpriteIndex).
    std::array<std::string, 6> boxSprite{"Boxes/random",   "Boxes/shop",  "Boxes/bonus",
                                         "Boxes/ultimate", "Boxes/cross", "Boxes/reward"};
    std::string openBox = "Sounds/openBox";  // the opening sound
    bool RewardBoxIsInParking = false;
    bool CrossSellingIsInParking = false;
    // A bonus box was granted and its label has not been shown yet.
    bool getBonusBox = false;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    // kLoopStartDelay seconds later the random-box loop starts in the event game, or in the main
    // game once the tour is past kLoopTourStep or while the tour is switched off
    // (DevelopmentManager::ActivateTutorial); otherwise the tour starts it.
    void Start() override;
    std::string className() const override { return "BoxManager"; }

    // Starts the random-box loop (the tour's box step); a second call does not start a second
    // loop.
    void StartAfterLevelUp();
    bool LoopRunning() const { return loop_.running(); }

    // Drops one box holding car level carIndex onto the slot (a random free slot for -1). The
    // caller makes sure a slot is free. Returns the car object (null when none could be made).
    engine::GameObject* InstantiateBox(int carIndex, ENUM_boxMode enumBoxMode, int slotIndex);

    // Grants of `count` boxes; a box that finds the lot full is queued. Levels: carIndex (the
    // gift level for carIndex <= 0); carIndex + 4 (the gift + 4 for carIndex <= 0); exactly
    // lastIndexCar. A bonus-box grant raises getBonusBox.
    void MakingBonusBox(int count, ENUM_boxMode boxMode, int carIndex);
    void MakingBonusBoxDailyReward(int count, ENUM_boxMode boxMode, int carIndex);
    void NewCarForDailyReward(int count, ENUM_boxMode boxMode, int lastIndexCar);

    // The offline boxes for `time` seconds of absence: 2 s later, when a car races, time div
    // makingTime random boxes of the gift level, until that many or the lot is full.
    engine::Routine MakingStartRandomBox(double time);
    // Places the first queued box, if any (the lot calls it 1 s after a freed slot).
    void MakingBoxQueue();

    // "BonusBoxInQueue" in the main game; the event game keeps its queue in memory only. Nothing
    // is written without a car table; stored boxes above it are written back as read.
    void SaveBoxQueue();
    // "-1" leaves the queue as it is; a corrupt text reads as absent; bad entries are skipped.
    void LoadBoxQueue();

    // Shows booster label 2 once for a granted bonus box.
    void PlayAnimaitionAndSoundAfterBonusBox();
    // Clears the bonus-box and both booster "got" flags, then shows booster label i.
    void PlayAnimaitionAndSoundAfterBonusBox(int i);

    // The boxSprite entry of a box mode (the table of the box kinds).
    static int SpriteIndex(ENUM_boxMode mode);
    // The gift level: the car-order row of the highest unlocked car.
    static int GiftLevel();
    // A car level brought into 1 .. the car table's last level.
    static int CapLevel(int level);

  private:
    // Stored boxes of a level above the car table: not placed, written back as they were read.
    std::vector<boxQueue> heldBoxes_;

    engine::Routine LoopAfterStart();
    engine::Routine RandomBoxLoop();
    void DropCycleBox();
    void Grant(int count, ENUM_boxMode mode, int level);

    engine::RoutineHandle loop_;
};
