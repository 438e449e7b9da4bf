/*
 * Builds the restore page and the separate button that asks for a saved copy. Both use AddButton,
 * which ties a click to a method of RestoreGameDataManager. Build finds the HUD's switchboard in
 * the world, hangs the page on its window layer and stores the page in RestoreDataPage, so the
 * layer must exist first.
 */
#include "hud/restore_page_builder.h"

#include <string>

#include "core/restore_game_data_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kSmallButtonColor{0.22f, 0.25f, 0.34f, 1};

// A button that calls `action` on the scene's restore manager when it is clicked.
void AddButton(UiBuilder& ui, GameObject* parent, const char* name, const char* caption, Vec2 size,
               Vec2 anchor, Vec2 offset, Color color, float fontSize,
               void (RestoreGameDataManager::*action)()) {
    GameObject* object = ui.element(name, parent, size, anchor, offset);
    UiBuilder::image(object, color);
    object->addComponent<engine::Button>()->onClick.addListener([action] {
        // The manager is looked up at click time, so buttons can be built before it exists; a
        // click without one does nothing.
        if (RestoreGameDataManager* manager = RestoreGameDataManager::ins) (manager->*action)();
    });
    UiBuilder::text(ui.cover("Label", object), caption, fontSize, UiBuilder::kWhite);
}

// Searches the object tree root by root and returns the first match, so Build does not depend on
// HudEvenetHandler::ins being set.
HudEvenetHandler* FindSwitchboard(engine::World& world) {
    for (const auto& root : world.roots())
        if (auto* found = root->getComponentInChildren<HudEvenetHandler>(true)) return found;
    return nullptr;
}

}  // namespace

GameObject* RestorePageBuilder::AddRestoreButton(engine::World& world, GameObject* parent,
                                                 Vec2 anchor, Vec2 offset) {
    UiBuilder ui(world);
    AddButton(ui, parent, kRestoreButton, "Restore saved game", {300, 50}, anchor, offset,
              kSmallButtonColor, 20, &RestoreGameDataManager::OnRestoreButtonClick);
    // AddButton returns nothing, so the new button is fetched by its name under the parent.
    return parent->find(kRestoreButton);
}

GameObject* RestorePageBuilder::Build(engine::World& world) {
    HudEvenetHandler* switchboard = FindSwitchboard(world);
    // Checked before holdWake, so this early return leaves no hold behind.
    if (switchboard == nullptr || switchboard->comlateParent == nullptr) return nullptr;
    world.holdWake();
    UiBuilder ui(world);

    GameObject* page = ui.cover(kPage, switchboard->comlateParent, false);
    UiBuilder::image(page, UiBuilder::kCoverColor);
    GameObject* panel = ui.centred("Panel", page, {440, 420}, {0, 0});
    UiBuilder::image(panel, UiBuilder::kPanelColor);
    UiBuilder::text(ui.element("Title", panel, {400, 50}, {0.5f, 1}, {0, -45}), "Saved game found",
                    30, UiBuilder::kWhite);
    UiBuilder::text(ui.element("Question", panel, {400, 70}, {0.5f, 1}, {0, -110}),
                    "Take the server copy or keep this game?", 20, UiBuilder::kWhite);
    // The three buttons are placed 80 units apart; the first two are 60 high, which leaves 20
    // between them.
    AddButton(ui, panel, kTakeServerCopyButton, "Take saved game", {300, 60}, {0.5f, 1}, {0, -200},
              kTakeColor, 24, &RestoreGameDataManager::RestoreDataButton);
    AddButton(ui, panel, kKeepLocalButton, "Keep this game", {300, 60}, {0.5f, 1}, {0, -280},
              kKeepColor, 24, &RestoreGameDataManager::OverrideDataButton);
    AddButton(ui, panel, kContinueButton, "Close", {300, 50}, {0.5f, 1}, {0, -360}, kCloseColor, 22,
              &RestoreGameDataManager::OnContinueButtonClick);
    // Assigned before the wake is released, so the switchboard already knows the page by then.
    switchboard->RestoreDataPage = page;

    world.releaseWake();
    return page;
}
