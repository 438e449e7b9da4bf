#include "hud/hud_badges_builder.h"

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/world.h"
#include "hud/ui_builder.h"
#include "online/in_game_notification.h"

namespace {

using engine::GameObject;

constexpr engine::Color kBadgeColor{0.90f, 0.20f, 0.25f, 1};

// A hidden badge on the top right corner of the named button; null without the button.
GameObject* Badge(engine::World& world, const char* button, const char* name, const char* label) {
    GameObject* owner = world.findByName(button, true);
    if (owner == nullptr) return nullptr;
    UiBuilder ui(world);
    GameObject* badge = ui.element(name, owner, {34, 20}, {1, 1}, {-4, -4}, {0.5f, 0.5f}, false);
    // The badge only marks the button: a tap on it is the button's.
    UiBuilder::image(badge, kBadgeColor)->raycastTarget = false;
    UiBuilder::text(badge, label, 12, UiBuilder::kWhite);
    return badge;
}

}  // namespace

void HudBadgesBuilder::Build(engine::World& world) {
    auto* badges = world.createObject("InGameNotification")->addComponent<InGameNotification>();
    badges->questTag = Badge(world, "QuestButton", kQuestBadge, "new");
    badges->shopFreeTag = Badge(world, "ShopButton", kShopBadge, "free");
    badges->spineFreeTag = Badge(world, "LuckySpinButton", kSpinBadge, "free");
    badges->dailyRewardTag = Badge(world, "DailyRewardsButton", kDailyBadge, "!");
}
