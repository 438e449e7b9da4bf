#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class CarController;

// The racing cars and the race's income estimate. A car dropped on the race start runs laps as a
// top-down copy keyed by the slot of its parked car, so a slot races at most once; the parked
// copy stays in its slot (the lot keeps the racing marks and rebuilds the race from them).
//
// incomePerSec is what the HUD shows and what offline earnings, time warps and coin prizes are
// priced with: the sum over racing cars of share(level), times 5 while the earnings booster runs
// and times 2 while the speed booster has time left. Between two full recounts it is kept by
// adding and taking shares and by scaling at the boosters' starts and ends.
class RacePathManager : public engine::Behaviour {
  public:
    static inline RacePathManager* ins = nullptr;

    static constexpr const char* kNotInRace =
        "CUSTOM ERROR! the car index you want to remove was not in the list of car indexes that "
        "are in race";

    // Slot of the parked copy -> racing car.
    std::map<int, engine::Handle<CarController>> carsInRace;
    // Seconds of one lap at speed 1 (the "Round" clip); set when the scene starts.
    float carAnimationTime = 60;
    double incomePerSec = 0;

    // The first instance wins; a later one destroys its own scene object. Shows "0" as the
    // estimate.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "RacePathManager"; }

    // Starts a racing car of car level `carIndex` at the race start for the parked copy in slot
    // `referSlotIndex`, adds its share to the estimate and lights a seat. The caller has checked
    // that a seat is free and that the slot does not race yet. A level whose view has no
    // template raises std::invalid_argument before anything is booked.
    CarController* AddToRace(int carIndex, int referSlotIndex);
    // Ends the racing car of the slot: takes its share off the estimate (exactly 0 when it was
    // the last car), destroys it and frees its seat. A slot that does not race raises kNotInRace
    // and changes nothing.
    void RemoveFromRace(int slotIndex);
    int GetCarInRace() const;
    // The racing car of a slot, or null.
    CarController* GetRaceCarBySlot(int slotIndex) const;
    // The live racing cars in slot order (the boosters switch their looks).
    std::vector<CarController*> RacingCars() const;

    // Recounts the estimate from 0 with the car table's rows as they are now (after an earning
    // or speed upgrade, or the start of the membership), and shows it.
    void CalculateCoinPerSec();
    // Every racing car's shown lap amount from its row's base earning and the current
    // race-earning step, five-fold while the earnings booster runs.
    void UpdateRaceCarsEarning();

    // The boosters' starts and ends scale the stored estimate: x5 and /5 (earnings), x2 and x0.5
    // (speed); each shows the new value.
    void Make_x5_CoinPerSec();
    void MakeNormalCoinPerSec();
    void Make_x2_CoinPerSec();
    void MakeNormalCoinEndOfX2();

    // One car of level carIndex joins or leaves the estimate with the current booster factor.
    // Leaving while at most one car races sets the estimate to exactly 0 (no rounding drift).
    void AddToEstimation(int carIndex);
    void ReduceFromEstimation(int carIndex);

    // floor(coinEarning / (carAnimationTime / movementSpeed)) of the level's car row; the lap
    // time is worked out in single precision, the rest in double. A row without speed gives 0.
    double Share(int carIndex) const;
    // 5 while the earnings booster's timer runs, times 2 while the speed booster has 1 s or more.
    static double BoosterFactor();

    // Writes the estimate on the HUD in the big-number format.
    void ShowEstimation() const;

  private:
    engine::GameObject* RaceParent() const;
};
