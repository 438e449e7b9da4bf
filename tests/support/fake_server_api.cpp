#include "tests/support/fake_server_api.h"

#include <stdexcept>

engine::Routine FakeServerApi::ForceRewardReport(std::string rewardValue, std::string rewardType,
                                                 std::function<void(bool, std::string)> callBack) {
    reports.push_back({std::move(rewardValue), std::move(rewardType), std::move(callBack)});
    co_return;
}

engine::Routine FakeServerApi::GetPlayerInfo() {
    ++playerInfoRequests;
    co_return;
}

engine::Routine FakeServerApi::LoadUserName(std::function<void(bool)> callBack) {
    userNameCallback = std::move(callBack);
    co_return;
}

void FakeServerApi::answerReport(std::size_t index, bool success, const std::string& message) {
    if (index >= reports.size()) throw std::out_of_range("no such report");
    if (reports[index].callBack) reports[index].callBack(success, message);
}
