#include "hud/hud_badges_builder.h"

#include <string_view>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/world.h"
#include "hud/ui_builder.h"
#include "online/in_game_notification.h"

namespace {

using engine::GameObject;

constexpr engine::Color kBadgeColor{0.90f, 0.20f, 0.25f, 1};

// The object that takes the taps: a row button's slot bears the button's name too.
GameObject* ButtonNamed(GameObject& node, std::string_view name) {
    if (node.name == name && node.getComponent<engine::Button>() != nullptr) return &node;
    for (const auto& child : node.children())
        if (GameObject* found = ButtonNamed(*child, name)) return found;
    return nullptr;
}

GameObject* ButtonNamed(engine::World& world, std::string_view name) {
    for (const auto& root : world.roots())
        if (GameObject* found = ButtonNamed(*root, name)) return found;
    return nullptr;
}

// A hidden badge in the top right corner of the named button; null without the button.
GameObject* Badge(engine::World& world, const char* button, const char* name, const char* label) {
    GameObject* owner = ButtonNamed(world, button);
    if (owner == nullptr) return nullptr;
    UiBuilder ui(world);
    // Inside the button's corner: the row's next button is drawn later and would cover any overhang.
    GameObject* badge = ui.element(name, owner, {34, 18}, {1, 1}, {0, 0}, {1, 1}, false);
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
