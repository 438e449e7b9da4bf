#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

// The settings the game server sends with its configuration reply (offer timings, reward-box
// rules, banner and interstitial switches, the offline-earnings button, custom notifications, a
// forced diamond reward), with a copy in the preference store for starts without a server. The
// splash applies a configuration, so the instance survives scene loads: the game scenes read
// what was applied, and a later copy destroys itself.
class GameConfig : public engine::Behaviour {
  public:
    static inline GameConfig* Ins = nullptr;
    // False until a configuration was applied or loaded, or the first login started without a
    // token; the splash waits for it. Never set back.
    static inline bool GameConfigStartupHandled = false;

    // Seconds of game time between two looks for a token after a first login, and how long.
    static constexpr double kTokenPollSeconds = 5;
    static constexpr double kTokenWaitSeconds = 60;
    // The reward-box interval and start level when no configuration was ever saved: no box.
    static constexpr int kNoRewardBox = 10000000;

    int offlineEarningCoinOrVideo = 1;
    bool membershipBeforeOfflineEarning = false;
    bool bigOffer = false;
    int bigSaleTime = 300;           // s
    int videoInShopTime = 300;       // s
    int notificationFireTime = 120;  // min
    int bonusOffer = 0;
    int offlineEarningBtnType = 1;
    std::string offlineEarningBtnMessage = "+ Extra 20% Offline Earnings";
    bool localCustomNotification = false;
    std::vector<std::string> localNotificationText;
    std::vector<std::string> localNotificationColor;
    std::string localNotificationImage;
    bool isActiveDiamondButtonLuckySpine = true;
    bool rewardBoxIsActive = true;
    bool rewardBoxIsRnd = false;
    int rewardBoxInterval = 180;  // s
    int rewardBoxStartLevel = 4;
    bool isGetCarbuttonByGem = false;
    bool isBigSaleByGem = false;
    int bannerInMain = 1;
    int bannerInSub = 1;
    int bannerOfUser = 1;
    bool interstitialBanner = true;
    int forceReward = 0;

    // Takes the instance role, survives scene loads, and reads the three banner keys (1 when
    // absent); the interstitial switch starts on, whatever Interstitial holds.
    void Awake() override;
    // Writes Interstitial as 1 and empties the two notification lists.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "GameConfig"; }

    // Timed routine: with a stored token asks the server for the settings at once; without one
    // logs in with the name "-1", marks the start-up handled and looks for a token every 5 s of
    // game time for 60 s, asking for the settings as soon as one is stored.
    engine::Routine LoadConfigFromServer();
    // Applies the saved copy; with nothing saved the reward box is off (10000000) and the banner
    // switches are -1. The interstitial switch is on, whatever Interstitial holds.
    void LoadConfigGame();
    // Applies a configuration reply's values, in the reply handler's order, and, with
    // configStatus, saves them. A forced reward above 0 is queued again by every such call.
    void ConfigVariable(int offlineEarningState, bool memberShipWindowState,
                        bool bigOfferWindowStatus, int bigSaleTimeValue, int videoInShopTimeValue,
                        int notificationTime, int bonusOfferValue, int offlineBtnType,
                        const std::string& offlineBtnMessage, bool configStatus,
                        bool localNotification, const std::vector<std::string>& notificationText,
                        const std::vector<std::string>& notificationColor,
                        const std::string& notificationImage, bool rewardBoxActive,
                        bool rewardBoxRnd, int rewardBoxIntervalValue, int rewardBoxStartLevelValue,
                        int carButtonByGem, int bigSaleByGem, int bannerMain, int bannerSub,
                        int userHasBanner, int InterstitialAdState, int forceRewardValue);
    // Writes the persisted keys of the applied values and queues a forced reward above 0.
    void SaveConfigGame();

  private:
    static bool TokenStored();
    static void StartConfigGame();
};
