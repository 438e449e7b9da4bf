#pragma once

namespace engine {
class World;
}

// The HUD's badges and the InGameNotification that shows and hides them: "new" on the quests
// button, "free" on the shop button (the ad car) and on the lucky wheel button (free spins left),
// "!" on the daily rewards button. A button the HUD does not have gets no badge. Run after the
// HUD is built.
class HudBadgesBuilder {
  public:
    static constexpr const char* kQuestBadge = "QuestNewBadge";
    static constexpr const char* kShopBadge = "ShopFreeBadge";
    static constexpr const char* kSpinBadge = "SpinFreeBadge";
    static constexpr const char* kDailyBadge = "DailyRewardBadge";

    static void Build(engine::World& world);
};
