#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

// The HUD popup that tells, for 3 s after a tap on the speed or the earnings icon, which boosts
// are in force: one line a boost, the panel 40 high for one line and 80 for two.
class BoosterPopupController : public engine::Behaviour {
  public:
    static constexpr float kOneLineHeight = 40;
    static constexpr float kTwoLinesHeight = 80;
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kClosingSeconds = 0.5f;

    engine::RectTransform* oneLinePopup = nullptr;  // the panel and the parent of its lines
    engine::RectTransform* popup = nullptr;         // moved to the tapped icon
    engine::RectTransform* speedBoosterIcon = nullptr;
    engine::RectTransform* earningIncreaseIcon = nullptr;
    // Line templates; each line carries a PopupItemController.
    std::string watchVideoItem;     // double speed running
    std::string spineItem;          // five-fold earnings from the wheel and the like
    std::string helicopterItem;     // five-fold earnings from the helicopter
    std::string tycoonBoosterItem;  // the all-cars speed upgrade
    std::string raceLineItem;       // the bought race-earning step
    engine::Animator* anim = nullptr;

    std::string className() const override { return "BoosterPopupController"; }

    // Double speed running and the all-cars speed upgrade's level.
    void SpeedBoosterButton();
    // The running five-fold earnings (by its source) and the bought race-earning step.
    void EarningIncreaseButton();
    // Destroys the lines and stops a hide in progress.
    void ClearPopup();
    // 80 high for two lines, 40 otherwise; the width stays.
    void PopupSize(int size);
    engine::Routine HidePopup();

    int LineCount() const;

  private:
    void Open(engine::RectTransform* icon);
    // A copy of `line` under the panel, filled through its PopupItemController.
    void AddLine(const std::string& line, const std::string& level, const std::string& info,
                 const std::string& icon);
    // With `lines` shown: sized and hidden after 3 s; with none the panel goes at once.
    void Finish(int lines);
    void SetPanelShown(bool shown);

    engine::RoutineHandle hide_;
};
