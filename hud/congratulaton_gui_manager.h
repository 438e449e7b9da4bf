#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "hud/enum_congratulaton_state.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The reward popup's view: the prize picture and text, the title, and exactly one of the two pay
// buttons (confirm, or the rewarded ad that doubles a small diamond prize). Every fill shows the
// prize picture (the upgrade view its own icon instead), the normal layout and the confirm button,
// except where a fill says otherwise.
class CongratulatonGuiManager : public engine::Behaviour {
  public:
    // Indexes into bonusSprite.
    enum Picture {
        fourHours = 0,
        cars = 1,
        diamonds = 2,
        seconds150 = 3,
        oneDay = 4,
        earnings5x = 5,
        hours48 = 6,
        coins = 7,
        firstCross = 8,
        secondCross = 9,
    };
    static constexpr int kAdDoublingLimit = 3;  // quest diamond prizes up to this show the ad
    static constexpr const char* kTitle = "Congratulations";
    static constexpr const char* kFirstCrossTitle = "Auvrendel Reward";
    static constexpr const char* kSecondCrossTitle = "Gantrewick Reward";

    engine::Image* bonusImage = nullptr;
    engine::Image* otherShopIcon = nullptr;
    engine::Text* bonusText = nullptr;
    engine::Text* titleText = nullptr;
    engine::GameObject* confirmButton = nullptr;
    engine::GameObject* adsButton = nullptr;
    engine::GameObject* tapToClose = nullptr;
    engine::GameObject* diamondReward = nullptr;
    engine::GameObject* bikeImageParticle1 = nullptr;
    engine::GameObject* bikeImageParticle2 = nullptr;
    std::array<std::string, 10> bonusSprite;

    std::string className() const override { return "CongratulatonGuiManager"; }

    // A prize with one of the ten pictures.
    void SetCongratulatonGui(Picture picture, const std::string& text);
    // "X" + prize diamonds; the ad button instead of confirm for 3 or fewer.
    void SetCongratulaton_Quest_Diamond(int prize);
    void SetCongratulaton_Quest_Glory(const std::string& badgeSprite);
    void SetCongratulaton_OtherShop(const std::string& icon, const std::string& info);
    void SetCongratulation_FirstCrossInstall();
    void SetCongratulation_SecondCrossInstall();
    void SetCongratulatonGui_RewardBox(const std::string& sprite, const std::string& text);

    // true: the upgrade icon in place of the prize picture.
    void SetIcon(bool isOtherShopIcon);
    // The cross layout for bike true with a cross kind; anything else the normal layout.
    void SetBikePage(bool bike, ENUM_congratulatonState bonusState);
    void SetConfrimButton();
    void SetAdsButton();

  private:
    void Fill(const std::string& sprite, const std::string& text);
};
