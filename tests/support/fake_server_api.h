#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/server_api.h"

// A server client that records the calls the game makes and lets the test answer them when it
// chooses. Calls it does not record behave as the offline client does.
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

    // Answers report `index` (in call order).
    void answerReport(std::size_t index, bool success, const std::string& message = "");

    std::vector<Report> reports;
    int playerInfoRequests = 0;
    // The start-up callback the game handed over; the test calls it as the bootstrap would.
    std::function<void(bool)> userNameCallback;
};
