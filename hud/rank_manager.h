#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "online/user_info.h"

// The player's rank and the last leaderboard list. The rank starts as the one stored after the
// last server answer; in the main game, from level 7, the server is asked again shortly after the
// scene starts.
class RankManager : public engine::Behaviour {
  public:
    static inline RankManager* ins = nullptr;

    static constexpr double kAskDelaySeconds = 1.2;
    // The server is asked for the rank above this level index.
    static constexpr int kAskAboveLevel = 6;

    int playerRank = -1;  // 1-based; 0 or below: no rank
    // The last list given to the leaderboard's fill; none before the first fill.
    std::optional<std::vector<UserInfo>> leaderBoard;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "RankManager"; }

    // "rank" of a rank reply read as a whole number; 0 when absent or not a number.
    static int ReadRank(const std::map<std::string, std::string>& reply);
    // The stored rank of the scene's kind (main game or event).
    static int StoredRank();
    static void StoreRank(int rank);

  private:
    engine::Routine AskRankLater();
};
