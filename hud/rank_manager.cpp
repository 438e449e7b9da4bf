/*
 * Keeps the player's rank: the stored value at wake, then, in the main game, a server answer a
 * little later. The delayed routine checks the level and starts the request on ServerApi; the
 * reply passes through ReadRank into playerRank and on to the HUD text.
 */
#include "hud/rank_manager.h"

#include <charconv>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "hud/leader_board_hud_manager.h"
#include "online/server_api.h"

namespace {

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

// The race type is read on each call, so main game and event ranks stay under separate keys.
ENUM_prefsKeys RankKey() {
    return MainGame() ? ENUM_prefsKeys::LeaderboardMyRank : ENUM_prefsKeys::EventLeaderboardRank;
}

}  // namespace

void RankManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    playerRank = StoredRank();
}

void RankManager::Start() {
    if (MainGame()) StartRoutine(AskRankLater());
}

void RankManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

int RankManager::ReadRank(const std::map<std::string, std::string>& reply) {
    const auto it = reply.find("rank");
    if (it == reply.end()) return 0;
    const std::string& text = it->second;
    int rank = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text or a value too
    // large for int gives 0.
    return error == std::errc() && end == text.data() + text.size() ? rank : 0;
}

int RankManager::StoredRank() {
    return UplayerPrefs::GetInt(RankKey());
}

void RankManager::StoreRank(int rank) {
    UplayerPrefs::SetInt(RankKey(), rank);
}

engine::Routine RankManager::AskRankLater() {
    co_await engine::wait::seconds(kAskDelaySeconds);
    if (PlayerLevel::Index() <= kAskAboveLevel) co_return;
    if (ServerApi::ins == nullptr) {
        HDebug::Log(className(), "no ServerApi: the rank is not asked for");
        co_return;
    }
    // The reply may come after this component is gone, so the callback holds a handle and stops
    // when it is empty.
    auto self = handleAs<RankManager>();
    ServerApi::ins->StartRoutine(
        ServerApi::ins->GetMyRankFromDatabase([self](std::map<std::string, std::string> reply) {
            RankManager* rank = self.get();
            if (rank == nullptr) return;
            rank->playerRank = ReadRank(reply);
            // Without the window's manager the HUD text keeps what it shows.
            if (LeaderBoardHudManager::ins != nullptr)
                LeaderBoardHudManager::ins->SetHudRankText(rank->playerRank);
        }));
}
