#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "boosters/dail_reward_result.h"
#include "online/server_api.h"
#include "online/user_info.h"

// A server client that records the calls the game makes and lets the test answer them when it
// chooses. Calls it does not record behave as the offline client does.
//
// The saved-game calls play a server that holds `serverCopy`: CheckExistData answers
// `existData` when set; GetGameInfo answers `gameInfoStatus` when set (200 hands `serverCopy` to
// the restore entry, 404 ties the installation to the server, anything else is a failed
// request); UpdateGameInfo records the text it would send and, with `uploadSucceeds`, keeps it as
// the new server copy. ConfigGame and Authenticate are counted and run the test's reply.
//
// The leaderboard plays a server that holds `rankList`: with a list, a load fills the
// leaderboard from it and succeeds; without one (no network, or the hold after a rename) it
// fails. Rank requests wait until the test answers them; avatars are recorded.
class FakeServerApi : public ServerApi {
  public:
    struct Report {
        std::string rewardValue;
        std::string rewardType;
        std::function<void(bool, std::string)> callBack;
    };

    engine::Routine ForceRewardReport(std::string rewardValue, std::string rewardType,
                                      std::function<void(bool, std::string)> callBack) override;
    engine::Routine GetPlayerInfo() override;
    engine::Routine LoadUserName(std::function<void(bool)> callBack) override;
    engine::Routine CheckExistData(std::function<void(bool)> callback) override;
    engine::Routine GetGameInfo() override;
    engine::Routine UpdateGameInfo(std::function<void(bool)> callback) override;
    engine::Routine ConfigGame() override;
    engine::Routine Authenticate(std::string userName) override;
    // Records the id and answers notificationDiamonds at once.
    engine::Routine NotificationRewards(std::string rewardId,
                                        std::function<void(int)> callback) override;
    engine::Routine ChangeUsername(std::string username) override;
    engine::Routine SetFlag(int flagId) override;

    engine::Routine LoadFirstHandredRank(std::function<void(bool)> result) override;
    engine::Routine GetMyRankFromDatabase(
        std::function<void(std::map<std::string, std::string>)> rankCallback) override;
    engine::Routine SetAvatar(int avatarId) override;

    // Answers every rank request waiting, in call order, with "rank" and "location".
    void answerRanks(const std::string& rank, const std::string& location = "N/A");
    // Answers a frame later with dailyRewardsReply, or with no reply when it is empty.
    engine::Routine GetDailyRewardsList(
        std::function<void(const DailyRewardsUtilities*)> callback) override;
    // Records the day and answers claimAccepted at once.
    engine::Routine StartDailyRewardClaim(int day, std::function<void(bool)> callback) override;

    // Answers report `index` (in call order).
    void answerReport(std::size_t index, bool success, const std::string& message = "");

    std::vector<Report> reports;
    int playerInfoRequests = 0;
    // The start-up callback the game handed over; the test calls it as the bootstrap would.
    std::function<void(bool)> userNameCallback;

    std::optional<bool> existData;
    std::optional<int> gameInfoStatus;
    std::string serverCopy;
    bool uploadSucceeds = true;
    std::vector<std::string> uploads;  // the record text of every upload, in call order
    int gameInfoRequests = 0;

    int configRequests = 0;
    std::function<void()> configReply;  // stands in for the reply's handling
    std::vector<std::string> logins;    // the user names of Authenticate
    std::function<void()> loginReply;
    std::vector<std::string> notificationRewardIds;
    std::optional<DailyRewardsUtilities> dailyRewardsReply;
    int dailyRewardsRequests = 0;
    std::vector<int> dailyRewardClaims;
    bool claimAccepted = true;
    int notificationDiamonds = 0;

    std::optional<std::vector<UserInfo>> rankList;
    int rankLoads = 0;
    std::vector<std::function<void(std::map<std::string, std::string>)>> rankRequests;
    std::vector<int> avatars;
    // The names asked for, and for each flag the location text the client sends (the name of
    // that country row).
    std::vector<std::string> nameChanges;
    std::vector<std::string> locations;

  private:
    // A routine that runs the scripted reply when it is started.
    static engine::Routine Answer(std::function<void()> reply);
};
