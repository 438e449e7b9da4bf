#include "hud/restore_page_builder.h"

#include <string>

#include "core/restore_game_data_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kCover{0, 0, 0, 0.55f};
constexpr Color kPanel{0.07f, 0.08f, 0.12f, 0.96f};
constexpr Color kSmallButtonColor{0.22f, 0.25f, 0.34f, 1};
constexpr Color kWhite{1, 1, 1, 1};

GameObject* Element(engine::World& world, const char* name, GameObject* parent, Vec2 size,
                    Vec2 anchor, Vec2 offset) {
    GameObject* object = world.createObject(name, parent);
    auto* rect = object->addComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return object;
}

void Label(GameObject* object, const std::string& content, float size) {
    auto* text = object->addComponent<engine::Text>(content);
    text->fontSize = size;
    text->color = kWhite;
}

// A button that calls `action` on the scene's restore manager when it is clicked.
void AddButton(engine::World& world, GameObject* parent, const char* name, const char* caption,
               Vec2 size, Vec2 anchor, Vec2 offset, Color color, float fontSize,
               void (RestoreGameDataManager::*action)()) {
    GameObject* object = Element(world, name, parent, size, anchor, offset);
    object->addComponent<engine::Image>()->color = color;
    object->addComponent<engine::Button>()->onClick.addListener([action] {
        if (RestoreGameDataManager* manager = RestoreGameDataManager::ins) (manager->*action)();
    });
    GameObject* label = Element(world, "Label", object, size, {0.5f, 0.5f}, {0, 0});
    Label(label, caption, fontSize);
}

HudEvenetHandler* FindSwitchboard(engine::World& world) {
    for (const auto& root : world.roots())
        if (auto* found = root->getComponentInChildren<HudEvenetHandler>(true)) return found;
    return nullptr;
}

}  // namespace

GameObject* RestorePageBuilder::Build(engine::World& world) {
    HudEvenetHandler* switchboard = FindSwitchboard(world);
    if (switchboard == nullptr || switchboard->comlateParent == nullptr) return nullptr;
    world.holdWake();

    // In the top bar's free corner, left of the level badge.
    if (GameObject* top = world.findByName(HudSceneBuilder::kTopStatistic, true))
        AddButton(world, top, kRestoreButton, "Restore", {80, 34}, {0, 0}, {45, 24},
                  kSmallButtonColor, 16, &RestoreGameDataManager::OnRestoreButtonClick);

    GameObject* page = world.createObject(kPage, switchboard->comlateParent, false);
    page->addComponent<engine::RectTransform>()->stretchToParent();
    page->addComponent<engine::Image>()->color = kCover;
    GameObject* panel = Element(world, "Panel", page, {440, 420}, {0.5f, 0.5f}, {0, 0});
    panel->addComponent<engine::Image>()->color = kPanel;
    Label(Element(world, "Title", panel, {400, 50}, {0.5f, 1}, {0, -45}), "Saved game found", 30);
    Label(Element(world, "Question", panel, {400, 70}, {0.5f, 1}, {0, -110}),
          "Take the server copy or keep this game?", 20);
    AddButton(world, panel, kTakeServerCopyButton, "Take saved game", {300, 60}, {0.5f, 1},
              {0, -200}, kTakeColor, 24, &RestoreGameDataManager::RestoreDataButton);
    AddButton(world, panel, kKeepLocalButton, "Keep this game", {300, 60}, {0.5f, 1}, {0, -280},
              kKeepColor, 24, &RestoreGameDataManager::OverrideDataButton);
    AddButton(world, panel, kContinueButton, "Close", {300, 50}, {0.5f, 1}, {0, -360}, kCloseColor,
              22, &RestoreGameDataManager::OnContinueButtonClick);
    switchboard->RestoreDataPage = page;

    world.releaseWake();
    return page;
}
