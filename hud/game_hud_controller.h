#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The top bar (balances, level bar, income per second, the player's name) and the game's one
// short-message channel. The bar has two modes: the level bar with the main coin display, and the
// coin display alone, which pages that spend coins switch on while they are open.
class GameHudController : public engine::Behaviour {
  public:
    static inline GameHudController* ins = nullptr;

    static constexpr float kMessageSeconds = 2;  // what every caller passes to ShowMsg

    engine::Text* coinText = nullptr;     // main coin display (level-bar mode)
    engine::Text* topCoinText = nullptr;  // coin display of the coin mode
    engine::Text* levelText = nullptr;
    engine::Slider* xpSlider = nullptr;  // 0 to 1 towards the next level
    engine::Text* coinEstimation = nullptr;
    engine::Text* diamondQuantityText = nullptr;
    engine::Text* goldQuantityText = nullptr;
    engine::Text* userNameText = nullptr;
    engine::GameObject* levelBar = nullptr;
    engine::GameObject* topCoin = nullptr;
    engine::GameObject* TopStatistic = nullptr;
    engine::GameObject* warningMsg = nullptr;
    engine::Text* messageText = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "GameHudController"; }

    // Shows msg for hideAfterSeconds of game time. While a message is up (the panel's own active
    // flag) the new one is dropped: nothing queues, and the running one keeps its text and timer.
    void ShowMsg(const std::string& msg, float hideAfterSeconds);
    // Both coin displays.
    void SetCoinText(const std::string& text);
    // The coin-mode display only; the main display is counted up by CoinCounterHandler.
    void SetAddCoinText(const std::string& text);
    // The income text followed by "/sec".
    void SetCoinEstimation(const std::string& text);
    void SetDiamondQuantityText(const std::string& text);
    void SetGoldQuantitytext(const std::string& text);
    // The slider to currentXp / allXp (decimal division, then float); an allXp of 0 leaves it.
    void SetLevelBarGui(double currentXp, double allXp);
    void SetLevelNumber(int level);
    // UserManager::userName, unless it is "-1" (no name yet), which leaves the text as it is.
    void SetUserNameText();
    // The name as given, with the same "-1" rule; SetUserNameText reads it from the user manager.
    void SetUserNameText(const std::string& userName);

    void ShowCoinInsteadOfLevelBar();
    void ShowLevelBarInsteadOfCoin();
    void HideTopStatistic();
    void ShowTopStatistic();

  private:
    engine::Routine HideMessageAfter(float seconds);
};
