/*
 * Reads the back key each frame and turns a press into one step of the exit window: close if it
 * shows, otherwise open. The tutorial and the force-update window swallow the press first.
 */
#include "hud/mobile_event_controller.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "hud/hud_evenet_handler.h"
#include "hud/in_game_tutorial.h"

void MobileEventController::Update() {
    if (!engine::Input::of(world()).backKeyPressed()) return;
    HudEvenetHandler* hud = HudEvenetHandler::ins;
    if (hud == nullptr) return;
    if (InGameTutorial::UiChecker()) return;
    if (hud->forceUpdateWindow != nullptr && hud->forceUpdateWindow->activeInHierarchy()) return;
    if (hud->exitWindow != nullptr && hud->exitWindow->activeInHierarchy())
        hud->CloseExitWindow();
    else
        hud->OpenExitWindow();
}
