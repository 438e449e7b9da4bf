/*
 * Plays the game's server from fields the test sets. Calls are recorded or counted, then answered
 * at once, a frame later, or when the test calls an answer method. The saved-game calls share
 * serverCopy: an accepted upload replaces it and a later download hands it back. Callbacks and
 * strings are taken by value because a coroutine may still need them after its caller has moved
 * on.
 */
#include "tests/support/fake_server_api.h"

#include <stdexcept>

#include "core/country_repository.h"
#include "core/game_data_json_handler.h"
#include "core/restore_game_data_manager.h"
#include "hud/hud_evenet_handler.h"

namespace {

void CloseLoadingPage() {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
}

}  // namespace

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

// Without a scripted answer the base class handles the call. The choice is made at the call, but
// the value is read when the reply runs, so existData must stay set until then.
engine::Routine FakeServerApi::CheckExistData(std::function<void(bool)> callback) {
    if (!existData) return ServerApi::CheckExistData(std::move(callback));
    return Answer([this, callback = std::move(callback)] {
        // A missing record closes the loading page before the caller hears the answer.
        if (!*existData) CloseLoadingPage();
        if (callback) callback(*existData);
    });
}

// Counts the request even when it falls through to the base class. As in CheckExistData, the
// status is read again when the reply runs.
engine::Routine FakeServerApi::GetGameInfo() {
    ++gameInfoRequests;
    if (!gameInfoStatus) return ServerApi::GetGameInfo();
    return Answer([this] {
        if (*gameInfoStatus == 200) {
            GameDataJsonHandler::TakeDownloadedRecord(serverCopy);
        } else if (*gameInfoStatus == 404) {
            if (RestoreGameDataManager::ins != nullptr)
                RestoreGameDataManager::ins->RestoredDataFlag();
            CloseLoadingPage();
        } else {
            ShowMessage("Check your connection!");
            CloseLoadingPage();
        }
    });
}

engine::Routine FakeServerApi::UpdateGameInfo(std::function<void(bool)> callback) {
    // As the client does: the text is taken from the store when the call starts.
    uploads.push_back(GameDataJsonHandler::JsonToString());
    // The server copy is replaced before the callback runs, so a download started from the
    // callback already gets the new text.
    if (uploadSucceeds) serverCopy = uploads.back();
    if (callback) callback(uploadSucceeds);
    co_return;
}

engine::Routine FakeServerApi::ConfigGame() {
    ++configRequests;
    if (configReply) configReply();
    co_return;
}

engine::Routine FakeServerApi::Authenticate(std::string userName) {
    logins.push_back(std::move(userName));
    if (loginReply) loginReply();
    co_return;
}

engine::Routine FakeServerApi::NotificationRewards(std::string rewardId,
                                                   std::function<void(int)> callback) {
    notificationRewardIds.push_back(std::move(rewardId));
    if (callback) callback(notificationDiamonds);
    co_return;
}

engine::Routine FakeServerApi::LoadFirstHandredRank(std::function<void(bool)> result) {
    ++rankLoads;
    // The leaderboard is filled before success is reported, so the callback can read it. An empty
    // list still counts as success; only an unset one fails.
    if (rankList) StartFillLeaderboard(*rankList);
    if (result) result(rankList.has_value());
    co_return;
}

engine::Routine FakeServerApi::GetMyRankFromDatabase(
    std::function<void(std::map<std::string, std::string>)> rankCallback) {
    rankRequests.push_back(std::move(rankCallback));
    co_return;
}

engine::Routine FakeServerApi::SetAvatar(int avatarId) {
    avatars.push_back(avatarId);
    co_return;
}

// Moves the waiting callbacks out first, so a callback that asks for a rank again queues for the
// next answer instead of changing the list being walked.
void FakeServerApi::answerRanks(const std::string& rank, const std::string& location) {
    const auto waiting = std::move(rankRequests);
    rankRequests.clear();
    for (const auto& callback : waiting)
        if (callback) callback({{"rank", rank}, {"location", location}});
}

engine::Routine FakeServerApi::GetDailyRewardsList(
    std::function<void(const DailyRewardsUtilities*)> callback) {
    ++dailyRewardsRequests;
    // Copied before the wait, so changing dailyRewardsReply meanwhile does not affect this
    // request. The callback gets a pointer into this routine's own copy and must not keep it.
    const std::optional<DailyRewardsUtilities> reply = dailyRewardsReply;
    co_await engine::wait::nextFrame();
    if (callback) callback(reply ? &*reply : nullptr);
}

engine::Routine FakeServerApi::StartDailyRewardClaim(int day, std::function<void(bool)> callback) {
    dailyRewardClaims.push_back(day);
    if (callback) callback(claimAccepted);
    co_return;
}

// The reply is a by-value parameter, so the lambda and its captures live in the coroutine frame
// until it runs.
engine::Routine FakeServerApi::Answer(std::function<void()> reply) {
    reply();
    co_return;
}

// The report stays in the list, so the same one can be answered again. An index past the end
// throws, which makes a missing report show up in the test.
void FakeServerApi::answerReport(std::size_t index, bool success, const std::string& message) {
    if (index >= reports.size()) throw std::out_of_range("no such report");
    if (reports[index].callBack) reports[index].callBack(success, message);
}

engine::Routine FakeServerApi::ChangeUsername(std::string username) {
    nameChanges.push_back(std::move(username));
    co_return;
}

engine::Routine FakeServerApi::SetFlag(int flagId) {
    // Stores the country's name, not the index, since that is the text compared as the location.
    locations.push_back(CountryRepository::GetCountryByIndex(flagId).countryName);
    co_return;
}
