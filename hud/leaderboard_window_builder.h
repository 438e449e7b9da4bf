#pragma once

namespace engine {
class World;
}

// The body of the tournament window: the player's rank, the scrolling list with its row
// template, the pinned own row with its two places, and the error page. Its manager goes on an
// object of its own that is active from the start; the tournament button gets the HUD rank.
// Run after the window table is built.
class LeaderboardWindowBuilder {
  public:
    static constexpr const char* kManager = "LeaderBoardHudManager";
    static constexpr const char* kHudRank = "HudRank";

    static void Build(engine::World& world);
    static void RegisterRowTemplate(engine::World& world);
};
