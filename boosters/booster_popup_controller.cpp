/*
 * Answers a tap on the speed or earnings icon with a short-lived panel of the boosts in force.
 * Each tap clears the old lines and the pending hide, opens the panel at the icon, adds lines for
 * the boosts it finds and finishes by their count: none closes the panel at once, otherwise it is
 * sized and a routine hides it later. The booster managers are only read, and a missing one counts
 * as no boost.
 */
#include "boosters/booster_popup_controller.h"

#include <string>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/h_debug.h"
#include "core/race_earning_increase_repository.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "hud/popup_item_controller.h"

namespace {

constexpr const char* kClass = "BoosterPopupController";
constexpr float kSpeedStep = 3;  // percent a level of the all-cars speed upgrade

// A percentage as the factor it adds: 12 gives "x0.12".
std::string FactorText(float percent) {
    return "x" + TycoonBoosterManager::ShortestFloat(percent / 100);
}

}  // namespace

void BoosterPopupController::SpeedBoosterButton() {
    ClearPopup();
    Open(speedBoosterIcon);
    int lines = 0;
    if (SpeedBoosterManager::ins != nullptr && SpeedBoosterManager::ins->isTimerRunning) {
        AddLine(watchVideoItem, "", "", "");
        ++lines;
    }
    const int level = TycoonBoosterManager::ins != nullptr
                          ? TycoonBoosterManager::ins->allPlanesSpeedCurrentLevel
                          : 0;
    if (level > 0) {
        AddLine(tycoonBoosterItem,
                FactorText(TycoonBoosterManager::CalculatePercentage(level, kSpeedStep).first),
                "Tycoon Booster(lv." + std::to_string(level) + ")", "");
        ++lines;
    }
    Finish(lines);
}

void BoosterPopupController::EarningIncreaseButton() {
    ClearPopup();
    const auto* steps = RaceEarningIncreaseRepository::ins;
    STRUCT_shopItemProps step;
    // Set by hand so that a missing repository looks like no step bought. The index test further
    // down then also guarantees that steps is not null where it is dereferenced.
    step.index = -1;  // none bought
    if (steps != nullptr) step = steps->GetCurrenItem();
    Open(earningIncreaseIcon);
    int lines = 0;
    if (const auto* earning = EarningBoosterManager::ins;
        earning != nullptr && earning->isTimerRunning) {
        // A boost from a source without its own line (a reward box) still takes the panel's room.
        if (earning->getBy == ENUM_RewardItems::bySpine) AddLine(spineItem, "", "", "");
        if (earning->getBy == ENUM_RewardItems::byHelicopter) AddLine(helicopterItem, "", "", "");
        ++lines;
    }
    if (step.index >= 0) {
        // The index counts from 0 and the label from 1, so index 2 reads "lv.3". A step beyond the
        // sprite list keeps its line and passes an empty icon name.
        const auto index = static_cast<std::size_t>(step.index);
        const std::string icon =
            index < steps->earningSprite.size() ? steps->earningSprite[index] : std::string();
        AddLine(raceLineItem, FactorText(static_cast<float>(step.percentage)),
                "Race Line Path(lv." + std::to_string(step.index + 1) + ")", icon);
        ++lines;
    }
    Finish(lines);
}

void BoosterPopupController::ClearPopup() {
    // The earlier hide has to stop here: left running, it would close the panel opened by the new
    // tap before its 3 seconds were up.
    StopRoutine(hide_);
    hide_ = {};
    if (oneLinePopup == nullptr) return;
    for (const auto& child : oneLinePopup->gameObject().children()) world().destroy(child.get());
}

void BoosterPopupController::PopupSize(int size) {
    if (oneLinePopup != nullptr)
        oneLinePopup->sizeDelta.y = size == 2 ? kTwoLinesHeight : kOneLineHeight;
}

// The closing animation gets 0.5 s before the panel is switched off, so a popup lasts 2.5 + 0.5 =
// 3 s unless ClearPopup stops the routine.
engine::Routine BoosterPopupController::HidePopup() {
    co_await engine::wait::seconds(kShownSeconds);
    if (anim != nullptr) anim->Play("ClosePopup");
    co_await engine::wait::seconds(kClosingSeconds);
    SetPanelShown(false);
}

int BoosterPopupController::LineCount() const {
    if (oneLinePopup == nullptr) return 0;
    int count = 0;
    // Destroyed lines can still be listed among the children, so they are left out of the count.
    for (const auto& child : oneLinePopup->gameObject().children())
        if (!child->isDestroyed()) ++count;
    return count;
}

void BoosterPopupController::Open(engine::RectTransform* icon) {
    SetPanelShown(true);
    if (popup != nullptr && icon != nullptr) popup->setScreenPosition(icon->screenPosition());
    if (anim != nullptr) anim->Play("OpenPopup");
}

void BoosterPopupController::AddLine(const std::string& line, const std::string& level,
                                     const std::string& info, const std::string& icon) {
    if (oneLinePopup == nullptr || line.empty()) return;
    engine::GameObject* copy = world().instantiate(line, &oneLinePopup->gameObject());
    if (copy == nullptr) {
        HDebug::Log(kClass, "no line template " + line);
        return;
    }
    if (level.empty() && info.empty()) return;  // the line's own texts say it all
    if (auto* item = copy->getComponentInChildren<PopupItemController>())
        item->SetItemUi(level, info, icon);
    else
        HDebug::Log(kClass, "line " + line + " has no PopupItemController");
}

void BoosterPopupController::Finish(int lines) {
    if (lines == 0) {
        SetPanelShown(false);
        return;
    }
    // The height follows the caller's count, not the panel's children, so a boost whose template
    // is empty or not found still takes up room.
    PopupSize(lines);
    hide_ = StartRoutine(HidePopup());
}

void BoosterPopupController::SetPanelShown(bool shown) {
    if (oneLinePopup != nullptr) oneLinePopup->gameObject().setActive(shown);
}
