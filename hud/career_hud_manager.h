#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The career page: the player's profile window with three tabs, statistics (name, level,
// income, total coins, rank, picture, flag and country, the bought upgrades, the game-services
// sign-in), glory (the collected badges) and settings (the music and sound switches, the
// restore button). It sits on the page's own window object: the statistics are filled each time
// the page shows. The galleries and the name window open over it.
class CareerHudManager : public engine::Behaviour {
  public:
    static inline CareerHudManager* ins = nullptr;

    static constexpr const char* kTapToLogin = "Tap to Login";
    static constexpr const char* kLoggedIn = "Logged In";
    static constexpr const char* kCountryWord = "Country";  // for the neutral "abroad" rows
    static constexpr const char* kSoundMessage = "OnChangeSoundState";
    static constexpr engine::Color kSelectedTab{1, 1, 1, 1};
    static constexpr engine::Color kOtherTab{88 / 255.f, 146 / 255.f, 237 / 255.f, 1};
    static constexpr engine::Color kOtherTitleBack{24 / 255.f, 86 / 255.f, 170 / 255.f, 1};
    static constexpr engine::Color kTitleText{1, 1, 1, 1};

    engine::Image* profile = nullptr;
    engine::Image* flag = nullptr;
    engine::Text* countryName = nullptr;
    engine::Text* userName = nullptr;
    engine::Text* level = nullptr;
    engine::Text* earningPerSec = nullptr;
    engine::Text* totalEarning = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* userId = nullptr;  // may be absent
    engine::Text* lastDiscountText = nullptr;
    engine::Text* discountInfoText = nullptr;
    engine::GameObject* discountBack = nullptr;  // carries the step's picture
    engine::Text* earningInfoText = nullptr;
    engine::GameObject* earningsBack = nullptr;  // carries the step's picture
    engine::Image* StatsNavBackground = nullptr;
    engine::Image* GloryNavBackground = nullptr;
    engine::Image* SettingNavBackgorund = nullptr;
    engine::Image* statsBackTitle = nullptr;
    engine::Image* gloryBackTitle = nullptr;
    engine::Image* settingBackTitle = nullptr;
    engine::Text* stateTitle = nullptr;
    engine::Text* gloryTitle = nullptr;
    engine::Text* settingTitle = nullptr;
    engine::GameObject* stats = nullptr;
    engine::GameObject* glory = nullptr;
    engine::GameObject* setting = nullptr;
    engine::Animator* musicSlider = nullptr;
    engine::Animator* soundSlider = nullptr;
    engine::Text* googleButtonText = nullptr;
    engine::GameObject* GooglePlaySignIn = nullptr;
    engine::Text* gameCenterButtonText = nullptr;
    engine::GameObject* GameCenterSignIn = nullptr;
    engine::Text* socialLoginText = nullptr;
    std::string Type = "Cars";  // the word of the discount line

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "CareerHudManager"; }

    void UpdateStatsInfo();
    void OpenStats();
    void OpenGlory();
    void OpenSetting();
    void ChangeMusicState();
    void ChangeSoundState();
    // The name text follows UserManager (after a good name change).
    void ChangeUsername();
    // The player picked picture `id` of the gallery: shown, kept, sent, and the gallery closes.
    void ChangeProfilePicture(const std::string& picture, int id);
    // The player picked the flag at gallery position `id`: flag id id + 1, the country row of
    // the same number.
    void ChangeProfileFlag(const std::string& picture, int id);
    void SetProfileImage();
    void SetProfileFlag();
    void SetCountryName();

    // The text shown for a country name: "Country" for the neutral "abroad" rows.
    static std::string CountryText(const std::string& name);
    // The flag of the pinned own row of the leaderboard.
    static void ShowNationalityOnLeaderboard(const std::string& picture);

  private:
    enum class Tab { stats, glory, setting };
    void ShowTab(Tab tab);
    void FillUpgrades();
    void FillSignIn();
    // The player's last rank, 0 or below when none is known.
    static int PlayerRank();
};
