/*
 * Writes ready-made texts into the top bar, switches it between its level and coin modes and shows
 * one short message at a time. The two small helpers skip a null widget, so a scene may leave some
 * out.
 */
#include "hud/game_hud_controller.h"

#include <string>

#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/slider.h"
#include "engine/text.h"

namespace {

void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

}  // namespace

void GameHudController::Awake() {
    engine::claimSingleton(ins, this);
}

void GameHudController::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GameHudController::ShowMsg(const std::string& msg, float hideAfterSeconds) {
    if (warningMsg == nullptr) return;
    // One message at a time: the panel's own flag, so a hidden top bar does not let a second in.
    if (warningMsg->activeSelf()) return;
    // The active flag doubles as the busy mark: it is set here and cleared by the routine. With a
    // 2-second message, another one sent after 1 second is dropped, and one sent after the panel
    // has closed is shown.
    warningMsg->setActive(true);
    Write(messageText, msg);
    StartRoutine(HideMessageAfter(hideAfterSeconds));
}

engine::Routine GameHudController::HideMessageAfter(float seconds) {
    co_await engine::wait::seconds(seconds);
    if (warningMsg != nullptr) warningMsg->setActive(false);
}

void GameHudController::SetCoinText(const std::string& text) {
    Write(coinText, text);
    Write(topCoinText, text);
}

void GameHudController::SetAddCoinText(const std::string& text) {
    Write(topCoinText, text);
}

void GameHudController::SetCoinEstimation(const std::string& text) {
    Write(coinEstimation, text + "/sec");
}

void GameHudController::SetDiamondQuantityText(const std::string& text) {
    Write(diamondQuantityText, text);
}

void GameHudController::SetGoldQuantitytext(const std::string& text) {
    Write(goldQuantityText, text);
}

void GameHudController::SetLevelBarGui(double currentXp, double allXp) {
    // Without the zero check the division would give infinity or NaN. With 30 of 120 the slider
    // goes to 0.25.
    if (allXp == 0 || xpSlider == nullptr) return;
    xpSlider->setValue(static_cast<float>(currentXp / allXp));
}

void GameHudController::SetLevelNumber(int level) {
    Write(levelText, std::to_string(level));
}

void GameHudController::SetUserNameText() {
    SetUserNameText(UserManager::userName);
}

void GameHudController::SetUserNameText(const std::string& userName) {
    if (userName == UserManager::kNoName) return;
    Write(userNameText, userName);
}

// Also brings back a bar that was hidden. The coin display and the level bar are switched in
// opposite directions, here and in the method below, so that one replaces the other.
void GameHudController::ShowCoinInsteadOfLevelBar() {
    Show(TopStatistic, true);
    Show(topCoin, true);
    Show(levelBar, false);
}

void GameHudController::ShowLevelBarInsteadOfCoin() {
    Show(TopStatistic, true);
    Show(topCoin, false);
    Show(levelBar, true);
}

// Leaves the flags of the coin display and the level bar alone, so ShowTopStatistic brings the bar
// back in the mode it had.
void GameHudController::HideTopStatistic() {
    Show(TopStatistic, false);
}

void GameHudController::ShowTopStatistic() {
    Show(TopStatistic, true);
}
