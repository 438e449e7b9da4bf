#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "online/user_info.h"

struct DailyRewardsUtilities;

// The game server's client. Every call is a timed routine that the caller starts and that reports
// through its callback. It survives scene loads.
//
// This build has no transport to the server yet, so each call answers as it does when nothing can
// be sent: the closed-gate outcome while WebRequest::GetTimeOutState() is true, the no-network
// outcome otherwise. The calls are virtual so that tests can stand a recording server in.
class ServerApi : public engine::Behaviour {
  public:
    static inline ServerApi* ins = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The device id kept in the plain device preference "DUID": made once as the platform's
    // device identifier, a space and a new GUID, then saved.
    static std::string DeviceUniqueIdentifier();

    // Login with the user name; every outcome without a reply sets the version gate to normal.
    virtual engine::Routine Authenticate(std::string userName);
    // The account bootstrap of a scene start; calls callBack two or more times, last with false.
    virtual engine::Routine LoadUserName(std::function<void(bool)> callBack);
    virtual engine::Routine GetPlayerInfo();
    virtual engine::Routine RefreshToken();
    virtual engine::Routine ChangeUsername(std::string username);
    virtual engine::Routine SetAvatar(int avatarId);
    virtual engine::Routine SetFlag(int flagId);
    // Uploads the saved game; runs even while the gate is closed. callback(true) on success.
    virtual engine::Routine UpdateGameInfo(std::function<void(bool)> callback);
    virtual engine::Routine GetGameInfo();
    virtual engine::Routine CheckExistData(std::function<void(bool)> callback);
    virtual engine::Routine ConfigGame();
    // Reports a forced reward before it is paid. No callback at all while the gate is closed;
    // otherwise (true, "") on success or (false, reason).
    virtual engine::Routine ForceRewardReport(std::string rewardValue, std::string rewardType,
                                              std::function<void(bool, std::string)> callBack);
    // The diamonds of a notification reward; callback(0) when there are none or nothing came.
    virtual engine::Routine NotificationRewards(std::string rewardId,
                                                std::function<void(int)> callback);
    virtual engine::Routine LoadFirstHandredRank(std::function<void(bool)> result);
    // The own rank: "rank" and "location"; no callback at all while the gate is closed.
    virtual engine::Routine GetMyRankFromDatabase(
        std::function<void(std::map<std::string, std::string>)> rankCallback);
    // The daily-reward calendar; callback(nullptr) when no reply came. This build has no transport,
    // so it answers nullptr one frame later.
    virtual engine::Routine GetDailyRewardsList(
        std::function<void(const DailyRewardsUtilities*)> callback);
    // Reports a claimed calendar day; callback(true) when the server took it.
    virtual engine::Routine StartDailyRewardClaim(int day, std::function<void(bool)> callback);

  protected:
    // A good leaderboard reply: the tournament window's manager fills its list from it.
    static void StartFillLeaderboard(std::vector<UserInfo> items);
    // The name from the store, or a generated one for a new player; shown in the HUD.
    void NameThePlayer();
    // A short message to the player (through the HUD once it exists).
    void ShowMessage(const std::string& text);
};
