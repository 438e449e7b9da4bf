/*
 * Assembles the exit window from a cover, a panel, a title and two buttons, then hands it to the
 * HUD switchboard found in the scene. A separate object carries the idle hints and the back-key
 * listener. The button handlers look up their singletons at the click and capture nothing from the
 * build.
 */
#include "hud/exit_window_builder.h"

#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/in_game_tutorial.h"
#include "hud/mobile_event_controller.h"
#include "hud/ui_builder.h"

namespace {

using engine::GameObject;

constexpr engine::Color kCover{0, 0, 0, 0.6f};
constexpr engine::Color kExitColor{0.72f, 0.22f, 0.22f, 1};
constexpr engine::Color kStayColor{0.22f, 0.52f, 0.30f, 1};

// Makes one button of the panel, offset by x from its centre. The callers pass -90 and 90, so the
// two 150-wide buttons leave a gap of 30 between them.
engine::Button* WindowButton(UiBuilder& ui, const char* name, GameObject* panel, const char* label,
                             engine::Color color, float x) {
    GameObject* button = ui.centred(name, panel, {150, 56}, {x, -50});
    UiBuilder::image(button, color);
    UiBuilder::text(button, label, 24, UiBuilder::kWhite);
    return button->addComponent<engine::Button>();
}

}  // namespace

void ExitWindowBuilder::Build(engine::World& world) {
    // Searched for in the world, so the build does not depend on HudEvenetHandler::ins being set
    // yet.
    HudEvenetHandler* hud = engine::FindInScene<HudEvenetHandler>(world);
    if (hud == nullptr || hud->comlateParent == nullptr) return;
    UiBuilder ui(world);
    GameObject* window = ui.cover(kExitWindow, hud->comlateParent, false);
    UiBuilder::image(window, kCover);
    GameObject* panel = ui.centred("ExitPanel", window, {420, 240}, {0, 0});
    UiBuilder::image(panel, UiBuilder::kPanelColor);
    GameObject* title = ui.centred("ExitTitle", panel, {380, 60}, {0, 50});
    UiBuilder::text(title, "Leave the game?", 30, UiBuilder::kWhite);
    WindowButton(ui, kExitButton, panel, "EXIT", kExitColor, -90)->onClick.addListener([] {
        if (GameManager::ins != nullptr) GameManager::ins->ManualExitGame();
    });
    WindowButton(ui, kStayButton, panel, "STAY", kStayColor, 90)->onClick.addListener([] {
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseExitWindow();
    });
    hud->exitWindow = window;

    GameObject* hints = world.createObject(kIdleHints);
    hints->addComponent<InGameTutorial>();
    hints->addComponent<MobileEventController>();
}
