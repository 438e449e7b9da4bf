#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Text;
}

// The lucky wheel's free ad spins: five chances, refilled 12 hours after the last one was used.
// The refill counts down in game time while the game runs and resumes from the device clock at
// the next start, so time away counts.
class ChargeLuckyChanceManeger : public engine::Behaviour {
  public:
    static inline ChargeLuckyChanceManeger* ins = nullptr;

    static constexpr int kMaxChances = 5;
    static constexpr int kRefillSeconds = 43200;
    static constexpr const char* kFullText = "Give it a try!";

    // [0] the free chances left, 0 to 5; [1] the device-clock game second the last chance was
    // used, -1 for never. [0, 0] until loaded.
    std::array<int, 2> chance_LastCharge{0, 0};
    // Seconds until the chances refill; -1 while no refill is pending.
    int timer = -1;
    // The refill countdown or kFullText; may be absent.
    engine::Text* timerText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "ChargeLuckyChanceManeger"; }

    int GetCountChance() const { return chance_LastCharge[0]; }
    void SetChanceCount(int count) { chance_LastCharge[0] = count; }
    int GetLastChargeTime() const { return chance_LastCharge[1]; }
    void SetLastChargeTime(int seconds) { chance_LastCharge[1] = seconds; }

    // The last chance was just used: hides the free-spin badge, notes the time and starts the
    // 12-hour refill.
    void SetTimer();
    // After loading: with no chance left and a last charge time, resumes the refill from the
    // device clock (a refill already due completes after the first second).
    void CalculateChance();
    // The key of the running scene kind. Absent, unreadable, or a count outside 0 to 5, or no
    // chance with no refill pending (a wheel that would never refill), read as [5, -1].
    void LoadLastChargeChance();
    void SaveLastChargeChance();

    // "Next Free Spin In HH : MM : SS", each part at least two digits.
    static std::string CountdownText(int seconds);

  private:
    engine::Routine Timer();
    void StartTimer();
    void Refilled();
    void WriteText(const std::string& text);

    bool timerRunning_ = false;
};
