#pragma once

namespace engine {
class World;
}

// The body of the quests window: its three tabs (quests, boosts, membership) with their footer,
// the scrolling quest tab with the achievement and daily lists, and the row template. The quest
// managers go on an object of their own that is active from the start, with the glory badges'
// repository. Run after the window table is built.
class QuestWindowBuilder {
  public:
    static constexpr const char* kManagers = "QuestManagers";
    static constexpr const char* kClaimButton = "ClaimButton";
    static constexpr const char* kQuestTab = "QuestTab";

    static void Build(engine::World& world);
    // The row template: title, bar with its text, prize picture and amount, claim button.
    static void RegisterRowTemplate(engine::World& world);
};
