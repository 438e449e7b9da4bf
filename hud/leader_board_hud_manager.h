#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "online/user_info.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Fills the tournament window from a leaderboard list: one row per entry, the player's own entry
// marked, and a pinned copy of the own row that stays in view while that row is scrolled away.
// It also writes the rank on the HUD. It lives on an object that is active from the scene's
// start, so that the rank answers reach it while the window is closed.
class LeaderBoardHudManager : public engine::Behaviour {
  public:
    static inline LeaderBoardHudManager* ins = nullptr;
    static constexpr const char* kRowTemplate = "Prefabs/LeaderboardItem";
    static constexpr const char* kNoInternet = "Please connect to internet and try again later!";
    static constexpr float kLoadPeriod = 90;  // seconds between two loads while loads succeed
    static constexpr int kTopRanks = 100;
    static constexpr int kLastFlagRow = 284;

    engine::Text* errorMessageText = nullptr;
    engine::Text* HudRank = nullptr;
    engine::Text* RankWindowRankText = nullptr;
    engine::Text* youRank = nullptr;
    engine::Text* youPrice = nullptr;
    engine::Image* youPic = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* yourNationality = nullptr;
    std::string leaderboardItem = kRowTemplate;  // one row with its SingleRankController
    engine::GameObject* leaderboardScrollView = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* problemNetPage = nullptr;
    float scrollMaxAnchor = 0;  // pixels from the screen's bottom
    float scrollMinAnchor = 0;
    float maxAnchor = 1.53f;  // screen height divisors for the two anchors
    float minAnchor = 14;
    engine::GameObject* yourItem = nullptr;
    engine::GameObject* upPlayerRankPos = nullptr;
    engine::GameObject* downPlayerRankPos = nullptr;
    std::array<std::string, 3> medals;
    engine::Image* Diamond_prize = nullptr;
    engine::Text* prizeText = nullptr;
    std::vector<engine::GameObject*> leaderboardItems;
    bool leaderboardItemsInstantiated = false;
    double lastLeaderboardGetTime = std::numeric_limits<float>::lowest();  // game seconds
    float leaderboardGetTimePeriod = kLoadPeriod;

    void Awake() override;
    // The anchors from the screen height, and the HUD rank from the rank known so far.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "LeaderBoardHudManager"; }

    // Runs to its end in its first step. Entry i is rank i + 1; the own entry needs both the
    // device id and the player's name. A coin total that does not read counts as 0.
    engine::Routine FillLeaderboard(std::vector<UserInfo> items);
    // The tournament window opened: shows a list already loaded, then loads one when the last
    // load is older than the period (every opening after a failure).
    void ReloadOnOpen();

    void showLeaderBoard();
    void ShowErrorMessageInsteadOfLeaderBoard(const std::string& errorMessage);
    // The rank, or "1753323" below 1.
    void SetHudRankText(int rank);
    void SetRankWindowRankText(int rank);
    void SetYouRankItem(const std::string& totalCoin);
    void SetVisibleRankitem(bool isVisble, bool isUp);
    void SetDeactiveYourItem();
    // The two anchors from the screen height and the divisors.
    void ApplyAnchors();
    // The screen adaptation's divisors for this screen's aspect: taken and applied at once.
    void SetAnchors(float min, float max);

    static std::string RankText(int rank);
    // "Driver_Xcf" + digit 0..8 + "GmD" + digit 0..8 + "ReV_" + 100..999, from the world's
    // generator: a new one for each nameless entry at each fill.
    std::string DefaultName();

  private:
    engine::GameObject* RowAt(std::size_t index);
    void OnRankAnswer(int rank);
    void OnLoadResult(bool success);
    static bool LocalFlagChosen();
    static std::string LocalFlagCountry();
};
