// The tournament window's fill of a hundred entries: the first one makes the rows, every later
// one reuses them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "tests/support/full_lot_scene.h"

namespace {

// The entries differ in their first three fields, the first counting down from 999999 to 999900,
// so no two are alike.
std::vector<UserInfo> Hundred() {
    std::vector<UserInfo> list;
    for (int k = 1; k <= 100; ++k)
        list.push_back({std::to_string(1000000 - k), "Player " + std::to_string(k),
                        "device-" + std::to_string(k), "1", "Germany"});
    return list;
}

// The window open, as a player sees it fill.
LeaderBoardHudManager& OpenBoard(FullLotScene& scene) {
    // The window is opened and given one frame before the manager is handed out, which keeps that
    // work out of the timed loops.
    HudEvenetHandler::ins->OpenTournamentWindow();
    scene.game.stepFrames(1);
    return *LeaderBoardHudManager::ins;
}

void BM_FillLeaderboardFirst(benchmark::State& state) {
    FullLotScene scene(false);
    LeaderBoardHudManager& board = OpenBoard(scene);
    const std::vector<UserInfo> list = Hundred();
    for (auto _ : state) {
        board.StartRoutine(board.FillLeaderboard(list));
        state.PauseTiming();
        // Undoes the fill outside the timing so that each iteration makes its rows anew. The rows
        // are destroyed before the list is cleared, since the list supplies the pointers, and the
        // flag is reset with them. The frame stepped afterwards also runs untimed.
        for (auto* row : board.leaderboardItems) scene.game.world.destroy(row);
        board.leaderboardItems.clear();
        board.leaderboardItemsInstantiated = false;
        scene.game.stepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillLeaderboardFirst)->Unit(benchmark::kMillisecond);

void BM_FillLeaderboardAgain(benchmark::State& state) {
    FullLotScene scene(false);
    LeaderBoardHudManager& board = OpenBoard(scene);
    const std::vector<UserInfo> list = Hundred();
    // This untimed fill makes the rows, so the loop measures only their reuse.
    board.StartRoutine(board.FillLeaderboard(list));
    for (auto _ : state) board.StartRoutine(board.FillLeaderboard(list));
}
BENCHMARK(BM_FillLeaderboardAgain)->Unit(benchmark::kMillisecond);

}  // namespace
